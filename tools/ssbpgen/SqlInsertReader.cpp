/*
 * Scans a script's text for the INSERT statements of one table and turns their value lists into
 * rows, without running any SQL. readTable() finds a statement head and hands the rest to a
 * Cursor; readList() uses it to read the column names and then one value list per row. The cursor
 * moves forward only, and the next search starts where it stopped.
 */
#include "SqlInsertReader.h"

#include <cctype>

namespace {

// Keeps a reference to the text, so the script must outlive the cursor.
class Cursor {
public:
    Cursor(const std::string& text, size_t at) : text_(text), at_(at) {}

    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    bool take(char c) {
        skipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool takeWord(const char* word) {
        skipSpace();
        const std::string w(word);
        if (text_.compare(at_, w.size(), w) != 0) return false;
        at_ += w.size();
        return true;
    }
    // An identifier, a number, NULL or a quoted text ('' inside stands for ').
    bool value(std::string* out) {
        skipSpace();
        out->clear();
        if (at_ < text_.size() && text_[at_] == '\'') {
            // Two quotes in a row add one and reading goes on, while a single one ends the text:
            // 'it''s' gives it's. Running out of script before the closing quote is a failure.
            for (++at_; at_ < text_.size(); ++at_) {
                if (text_[at_] != '\'') {
                    *out += text_[at_];
                } else if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
                    *out += '\'';
                    ++at_;
                } else {
                    ++at_;
                    return true;
                }
            }
            return false;
        }
        const size_t start = at_;
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != ')' &&
               !std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
        *out = text_.substr(start, at_ - start);
        // Applies to the bare word; a quoted 'NULL' has returned above and stays a text.
        if (*out == "NULL") out->clear();
        return at_ > start;
    }
    size_t position() const { return at_; }

private:
    const std::string& text_;
    size_t at_;
};

// An empty list "()" fails, because value() needs at least one character when there is no quote.
bool readList(Cursor& in, std::vector<std::string>* items) {
    if (!in.take('(')) return false;
    items->clear();
    for (;;) {
        std::string item;
        if (!in.value(&item)) return false;
        items->push_back(item);
        if (in.take(')')) return true;
        if (!in.take(',')) return false;
    }
}

}  // namespace

bool SqlInsertReader::readTable(const std::string& script, const std::string& table, std::vector<Row>* rows,
                                std::string* error) {
    // The " (" is part of the match, so "m_ssplayer" does not also find "m_ssplayer_change_parts".
    const std::string head = "INSERT INTO " + table + " (";
    for (size_t at = script.find(head); at != std::string::npos; at = script.find(head, at)) {
        // Steps back by one so that the cursor stands on the "(" that readList() expects.
        Cursor in(script, at + head.size() - 1);
        std::vector<std::string> columns;
        if (!readList(in, &columns) || !in.takeWord("VALUES")) {
            *error = "malformed column list of " + table;
            return false;
        }
        for (;;) {
            std::vector<std::string> values;
            if (!readList(in, &values) || values.size() != columns.size()) {
                *error = "malformed row " + std::to_string(rows->size() + 1) + " of " + table;
                return false;
            }
            Row row;
            // Values pair with columns by position, which is why the counts had to match.
            for (size_t i = 0; i < columns.size(); ++i) row[columns[i]] = values[i];
            rows->push_back(std::move(row));
            if (in.take(';')) break;
            if (!in.take(',')) {
                *error = "missing ',' or ';' after row " + std::to_string(rows->size()) + " of " + table;
                return false;
            }
        }
        at = in.position();
    }
    return true;
}
