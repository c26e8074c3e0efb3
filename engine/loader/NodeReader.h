#pragma once

namespace engine {

class Node;
struct LayoutEntry;

// The generic reader: builds the engine's own node types and applies an entry's properties.
// Readers of custom classes derive from it, create their class and call setPropsWithFlatBuffers.
class NodeReader {
public:
    virtual ~NodeReader() = default;
    static NodeReader* getInstance();

    // A node of the entry's built-in type with its properties applied; null for a type that
    // has no built-in node (ProjectNode is the loader's own business).
    virtual Node* createNodeWithFlatBuffers(const LayoutEntry& entry);
    // The fields of the entry's type when the node is of (or derives from) that widget type,
    // then its name, tag, geometry, colour, visibility and z-order.
    static void setPropsWithFlatBuffers(Node* node, const LayoutEntry& entry);
    // Only what the entry states; the rest stays as the node's class set it.
    static void applyNodeProps(Node* node, const LayoutEntry& entry);
};

}  // namespace engine
