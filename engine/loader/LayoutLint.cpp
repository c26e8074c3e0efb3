/*
 * Checks a layout without building any node and collects readable problems in a list that the
 * caller owns. checkFile reads the file and hands its text to checkText, which parses it, walks
 * the entries and then compares the timeline with them. Nested layouts are opened only to follow
 * their own nesting, and the chain of open names is kept to stop at a cycle.
 */
#include "engine/loader/LayoutLint.h"

#include <algorithm>
#include <set>

#include "engine/loader/LayoutEntry.h"
#include "engine/loader/LayoutParser.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// State of one check. Problems are appended to the caller's vector, which must outlive the
// checker, and nesting starts with the checked file so that a layout naming itself is caught.
struct Checker {
    std::string file;
    std::vector<std::string>* problems;
    std::vector<std::string> nesting;  // files being checked, to catch cycles
    size_t before = 0;

    void report(const std::string& where, const std::string& what) {
        problems->push_back(file + ": " + where + ": " + what);
    }

    void picture(const std::string& where, const char* key, const std::string& name) {
        if (!name.empty() && !FileUtils::getInstance()->isFileExist(name))
            report(where, std::string("picture \"") + name + "\" (" + key + ") not found");
    }

    void nested(const std::string& where, const std::string& name);

    void entry(const LayoutEntry& e, const std::string& where) {
        // The parser accepts any non-empty type, so a misspelt one is caught here.
        if (!LayoutParser::isKnownType(e.type)) report(where, "unknown type \"" + e.type + "\"");
        picture(where, "image", e.image);
        picture(where, "normal", e.normal);
        picture(where, "pressed", e.pressed);
        picture(where, "disabled", e.disabled);
        picture(where, "bar", e.bar);
        picture(where, "progress", e.progress);
        picture(where, "ball", e.ball);
        if (e.type == "ProjectNode") {
            if (e.file.empty())
                report(where, "ProjectNode without \"file\"");
            else
                nested(where, e.file);
        }
        // Names need to be unique among siblings only: path lookup takes the first match, so a
        // second child of the same name could not be reached.
        std::set<std::string> names;
        for (const LayoutEntry& c : e.children) {
            // An unnamed child is shown by its type, as in root/menu/(Sprite).
            const std::string here = where + "/" + (c.name.empty() ? "(" + c.type + ")" : c.name);
            if (!c.name.empty() && !names.insert(c.name).second)
                report(here, "duplicate child name \"" + c.name + "\"");
            entry(c, here);
        }
    }

    // Walks the parsed entries as ActionTimeline::resolve walks nodes: "a/b" is child b of the
    // root's child a, the root's own name is not part of the path, and an empty path is the root.
    static const LayoutEntry* findPath(const LayoutEntry& root, const std::string& path) {
        const LayoutEntry* at = &root;
        size_t start = 0;
        while (at && start < path.size()) {
            const size_t slash = path.find('/', start);
            const std::string part = path.substr(start, slash - start);
            const LayoutEntry* next = nullptr;
            for (const LayoutEntry& c : at->children) {
                if (c.name == part) {
                    next = &c;
                    break;
                }
            }
            at = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }

    void text(const std::string& content) {
        LayoutDocument doc;
        std::string error;
        std::vector<std::string> warnings;
        if (!LayoutParser::parse(content, &doc, &error, &warnings)) {
            report("file", error);
            return;
        }
        // The loader only logs these warnings for a file, but here each one makes the check fail.
        for (const std::string& w : warnings) report("format", w);
        entry(doc.root, doc.root.name.empty() ? "root" : doc.root.name);
        if (!doc.timeline) return;
        for (const auto& track : doc.timeline->tracks) {
            if (!findPath(doc.root, track.node))
                report("timeline", "track for missing node \"" + track.node + "\"");
        }
        for (const auto& a : doc.timeline->animations) {
            // The parser does not compare animations with the duration. With a duration of 60, an
            // end of 60 passes and 61 is reported.
            if (a.end > doc.timeline->duration)
                report("timeline", "animation \"" + a.name + "\" ends after the duration");
        }
    }
};

// Only the chain of layouts now open counts as a cycle, because each name is popped once its file
// is walked: two siblings may both use the same layout.
void Checker::nested(const std::string& where, const std::string& name) {
    if (std::find(nesting.begin(), nesting.end(), name) != nesting.end()) {
        report(where, "nested layout \"" + name + "\" includes itself");
        return;
    }
    std::string content;
    if (!FileUtils::getInstance()->getContents(name, &content)) {
        report(where, "nested layout \"" + name + "\" not found");
        return;
    }
    // Problems inside the nested file are that file's own; only its nesting is followed here.
    LayoutDocument doc;
    if (!LayoutParser::parse(content, &doc, nullptr)) {
        report(where, "nested layout \"" + name + "\" does not parse");
        return;
    }
    nesting.push_back(name);
    std::vector<const LayoutEntry*> stack{&doc.root};
    while (!stack.empty()) {
        const LayoutEntry* e = stack.back();
        stack.pop_back();
        if (e->type == "ProjectNode" && !e->file.empty()) nested(where + " > " + name, e->file);
        for (const LayoutEntry& c : e->children) stack.push_back(&c);
    }
    nesting.pop_back();
}

}  // namespace

bool LayoutLint::checkText(const std::string& fileName, const std::string& text,
                           std::vector<std::string>* problems) {
    Checker c{fileName, problems, {fileName}};
    // The list may already hold problems from other files; only growth during this check makes it
    // fail.
    c.before = problems->size();
    c.text(text);
    return problems->size() == c.before;
}

bool LayoutLint::checkFile(const std::string& fileName, std::vector<std::string>* problems) {
    std::string content;
    if (!FileUtils::getInstance()->getContents(fileName, &content)) {
        problems->push_back(fileName + ": cannot be read");
        return false;
    }
    return checkText(fileName, content, problems);
}

}  // namespace engine
