#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ActionTimeline;
class Node;
class NodeReader;
struct LayoutDocument;
struct LayoutEntry;

// Builds node trees from layout files (docs/layout-format.md). An entry with a custom class is
// made by the reader registered as "<class>Reader"; without one the entry and its subtree are
// left out; on a ProjectNode entry the class builds the nested root instead of the root's own.
// Hooks (LayoutHooks) run in this order per node: onRegisterCustomClass after the
// reader made it, then its children, then onAssignMemberVariable and onFinishedLoader.
class LayoutLoader {
public:
    using ReaderGetter = std::function<NodeReader*()>;

    static LayoutLoader* getInstance();

    // Registering a name again replaces the getter (harmless for the same reader).
    void registerReader(const std::string& readerName, ReaderGetter getter);
    bool isReaderRegistered(const std::string& readerName) const;
    void unregisterReader(const std::string& readerName);

    // Null (and an error logged) when the file is missing or malformed or its root is left out.
    Node* createNode(const std::string& fileName);
    Node* createNodeFromText(const std::string& text, const std::string& nameForMessages = "(text)");
    // A new timeline of the file, not yet playing; null when the file has none.
    ActionTimeline* createTimeline(const std::string& fileName);

    // Parsed files are kept by path; tests that rewrite files drop them.
    void purgeCache();

private:
    LayoutLoader() = default;
    std::shared_ptr<const LayoutDocument> document(const std::string& fileName);
    std::shared_ptr<const LayoutDocument> load(const std::string& fileName);
    // classReader, when set, builds the entry in place of the reader its own class names.
    Node* build(const LayoutEntry& entry, std::vector<std::string>* nesting,
                NodeReader* classReader = nullptr);
    Node* buildProjectNode(const LayoutEntry& entry, std::vector<std::string>* nesting,
                           NodeReader* rootReader);

    std::map<std::string, ReaderGetter> readers_;
    std::map<std::string, std::shared_ptr<const LayoutDocument>> cache_;  // by full path
    // By the name asked for, valid while FileUtils resolves names as it did (its revision).
    std::unordered_map<std::string, std::shared_ptr<const LayoutDocument>> byName_;
    uint64_t byNameRevision_ = 0;
};

}  // namespace engine
