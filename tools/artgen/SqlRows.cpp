/*
 * Reads the rows of INSERT statements out of SQL text into maps, one list of rows per table.
 * parseInserts() jumps from statement to statement with find(), and the other Cursor readers
 * consume each one from left to right. A statement whose head does not fit the expected form is
 * left, and the search goes on from the place reached.
 */
#include "SqlRows.h"

#include <cctype>

namespace artgen {

namespace {

// Holds a reference to the text, which must outlive the cursor.
class Cursor {
public:
    explicit Cursor(const std::string& s) : s_(s) {}
    bool done() const { return i_ >= s_.size(); }
    void skipSpace() {
        while (!done() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    bool eat(char c) {
        skipSpace();
        // Without a match only the white space is used up, so the caller can go on to test for
        // something else.
        if (!done() && s_[i_] == c) return ++i_, true;
        return false;
    }
    std::string word() {
        skipSpace();
        const size_t start = i_;
        while (!done() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_')) ++i_;
        return s_.substr(start, i_ - start);
    }
    // A quoted string ('' is a quote) or a bare number/word.
    std::string value() {
        skipSpace();
        if (done() || s_[i_] != '\'') {
            const size_t start = i_;
            while (!done() && s_[i_] != ',' && s_[i_] != ')') ++i_;
            std::string v = s_.substr(start, i_ - start);
            while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.pop_back();
            return v;
        }
        std::string v;
        for (++i_; !done(); ++i_) {
            if (s_[i_] == '\'') {
                // 'it''s' is read as it's: one quote is kept and the pair is stepped over, where a
                // single quote would end the value.
                if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
                    v += '\'';
                    ++i_;
                    continue;
                }
                ++i_;
                break;
            }
            v += s_[i_];
        }
        return v;
    }
    size_t find(const std::string& what) {
        const size_t at = s_.find(what, i_);
        i_ = at == std::string::npos ? s_.size() : at + what.size();
        return at;
    }

private:
    const std::string& s_;
    size_t i_ = 0;
};

}  // namespace

std::map<std::string, std::vector<SqlRow>> parseInserts(const std::string& sql) {
    std::map<std::string, std::vector<SqlRow>> tables;
    Cursor c(sql);
    while (c.find("INSERT INTO ") != std::string::npos) {
        const std::string table = c.word();
        std::vector<std::string> cols;
        if (!c.eat('(')) continue;
        do cols.push_back(c.word());
        while (c.eat(','));
        if (!c.eat(')') || c.word() != "VALUES") continue;
        // Taken by reference, so a further INSERT into the same table adds to its rows.
        auto& rows = tables[table];
        while (c.eat('(')) {
            SqlRow row;
            size_t k = 0;
            do {
                const std::string v = c.value();
                // Values beyond the column list are dropped; a column without a value is absent
                // from the row.
                if (k < cols.size()) row[cols[k]] = v;
                ++k;
            } while (c.eat(','));
            c.eat(')');
            rows.push_back(std::move(row));
            if (!c.eat(',')) break;
        }
    }
    return tables;
}

}  // namespace artgen
