/*
 * Turns layout files into node trees and timelines. A file name goes through document and load,
 * which keep parsed layouts in two caches, and build then walks the entries, asking a reader for
 * each node and adding the finished children to it. A ProjectNode entry leads through
 * buildProjectNode back into build for the nested layout, while nesting carries the names of the
 * layouts being built. Readers have to be registered before a layout that names their class is
 * built.
 */
#include "engine/loader/LayoutLoader.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Node.h"
#include "engine/loader/ActionTimeline.h"
#include "engine/loader/LayoutEntry.h"
#include "engine/loader/LayoutHooks.h"
#include "engine/loader/LayoutParser.h"
#include "engine/loader/NodeReader.h"
#include "engine/platform/FileUtils.h"

namespace engine {

LayoutLoader* LayoutLoader::getInstance() {
    static LayoutLoader instance;
    return &instance;
}

void LayoutLoader::registerReader(const std::string& readerName, ReaderGetter getter) {
    // build calls the stored getter without testing it, so an empty one is never stored.
    if (readerName.empty() || !getter) return;
    readers_[readerName] = std::move(getter);
}

bool LayoutLoader::isReaderRegistered(const std::string& readerName) const {
    return readers_.count(readerName) != 0;
}

void LayoutLoader::unregisterReader(const std::string& readerName) {
    readers_.erase(readerName);
}

// Both maps go together, since byName_ holds documents of its own and would keep handing out old
// ones.
void LayoutLoader::purgeCache() {
    cache_.clear();
    byName_.clear();
}

// Looks up the name as given and falls back to load, which resolves it to a path. A new search
// revision may send the same name to another file, so the names are dropped while the parsed files
// in cache_ stay. Failures are not kept, so the next request tries again.
std::shared_ptr<const LayoutDocument> LayoutLoader::document(const std::string& fileName) {
    auto* files = FileUtils::getInstance();
    if (byNameRevision_ != files->getSearchRevision()) {
        byName_.clear();
        byNameRevision_ = files->getSearchRevision();
    }
    auto known = byName_.find(fileName);
    if (known != byName_.end()) return known->second;
    std::shared_ptr<const LayoutDocument> doc = load(fileName);
    if (doc) byName_.emplace(fileName, doc);
    return doc;
}

std::shared_ptr<const LayoutDocument> LayoutLoader::load(const std::string& fileName) {
    auto* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fileName);
    if (path.empty()) {
        Log::error("layout \"%s\" not found", fileName.c_str());
        return nullptr;
    }
    // Different names that resolve to the same path share one parsed document.
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second;
    std::string text;
    if (!files->getContents(path, &text)) {
        Log::error("layout \"%s\" cannot be read", fileName.c_str());
        return nullptr;
    }
    auto doc = std::make_shared<LayoutDocument>();
    std::string error;
    std::vector<std::string> warnings;
    if (!LayoutParser::parse(text, doc.get(), &error, &warnings)) {
        Log::error("layout \"%s\": %s", fileName.c_str(), error.c_str());
        return nullptr;
    }
    for (const std::string& w : warnings) Log::warn("layout \"%s\": %s", fileName.c_str(), w.c_str());
    cache_[path] = doc;
    return doc;
}

Node* LayoutLoader::createNode(const std::string& fileName) {
    // Holding the document here keeps its entries alive even if a hook purges the cache during the
    // build.
    std::shared_ptr<const LayoutDocument> doc = document(fileName);
    if (!doc) return nullptr;
    std::vector<std::string> nesting{fileName};
    Node* root = build(doc->root, &nesting);
    if (!root) Log::error("layout \"%s\": its root was not built", fileName.c_str());
    return root;
}

// Parses into a local document and caches nothing; parser warnings are not asked for.
Node* LayoutLoader::createNodeFromText(const std::string& text, const std::string& nameForMessages) {
    LayoutDocument doc;
    std::string error;
    if (!LayoutParser::parse(text, &doc, &error)) {
        Log::error("layout %s: %s", nameForMessages.c_str(), error.c_str());
        return nullptr;
    }
    std::vector<std::string> nesting{nameForMessages};
    return build(doc.root, &nesting);
}

ActionTimeline* LayoutLoader::createTimeline(const std::string& fileName) {
    std::shared_ptr<const LayoutDocument> doc = document(fileName);
    if (!doc || !doc->timeline) return nullptr;
    // The timeline shares the cached document, so it outlives a purge of the cache.
    return ActionTimeline::create(std::shared_ptr<const TimelineData>(doc, &*doc->timeline));
}

// rootReader, if set, is passed on to build the nested root. The name is on nesting only while
// that layout is built, so one layout may be used twice side by side.
Node* LayoutLoader::buildProjectNode(const LayoutEntry& entry, std::vector<std::string>* nesting,
                                     NodeReader* rootReader) {
    if (std::find(nesting->begin(), nesting->end(), entry.file) != nesting->end()) {
        Log::error("layout \"%s\" includes itself", entry.file.c_str());
        return nullptr;
    }
    std::shared_ptr<const LayoutDocument> doc = document(entry.file);
    if (!doc) return nullptr;
    nesting->push_back(entry.file);
    Node* node = build(doc->root, nesting, rootReader);
    nesting->pop_back();
    if (!node) return nullptr;
    // The entry places the nested layout; its own root keeps what the entry leaves unset.
    NodeReader::applyNodeProps(node, entry);
    return node;
}

// Returns null for an entry that is left out; a parent then goes on with the next child. Children
// are built without classReader, so they keep the readers their own classes name.
Node* LayoutLoader::build(const LayoutEntry& entry, std::vector<std::string>* nesting,
                          NodeReader* classReader) {
    NodeReader* reader = classReader ? classReader : NodeReader::getInstance();
    if (!classReader && !entry.customClassName.empty()) {
        // A customClassName of "Shop" looks for the reader "ShopReader".
        auto it = readers_.find(entry.customClassName + "Reader");
        if (it == readers_.end()) {
            Log::warn("layout: \"%s\" left out: no reader \"%sReader\"", entry.name.c_str(),
                      entry.customClassName.c_str());
            return nullptr;
        }
        reader = it->second();
        if (!reader) return nullptr;
    }
    Node* node = nullptr;
    if (entry.type == "ProjectNode") {
        // A class named on the entry builds the nested root in place of the root's own class,
        // so a derived screen reuses its base's layout instead of a copy of it.
        const bool ownClass = classReader || !entry.customClassName.empty();
        // An incoming classReader is passed on again, so through several nested ProjectNode roots
        // the outermost class wins.
        node = buildProjectNode(entry, nesting, ownClass ? reader : nullptr);
    } else {
        node = reader->createNodeWithFlatBuffers(entry);
        if (!node) {
            Log::error("layout: \"%s\" of type \"%s\" could not be created", entry.name.c_str(),
                       entry.type.c_str());
            return nullptr;
        }
    }
    if (!node) return nullptr;
    auto* hooks = dynamic_cast<LayoutHooks*>(node);
    // A ProjectNode's root already ran its hooks while its own layout was built.
    const bool ownHooks = hooks && entry.type != "ProjectNode";
    if (ownHooks) hooks->onRegisterCustomClass();
    // A child is added only after its own subtree and hooks are done, so this loader has not yet
    // given it a parent when its hooks run. Children of a ProjectNode entry join those of the
    // nested root.
    for (const LayoutEntry& child : entry.children) {
        if (Node* c = build(child, nesting)) node->addChild(c);
    }
    if (ownHooks) {
        hooks->onAssignMemberVariable();
        hooks->onFinishedLoader();
    }
    return node;
}

}  // namespace engine
