#pragma once

#include "engine/loader/LayoutLoader.h"
#include "engine/loader/NodeReader.h"

// The reader pattern shared by every layout class X: `class XReader : public
// CustomClassReader<XReader, X>` with `static constexpr const char* kReaderName = "XReader"`.
// One reader per class lives from the first getInstance() until purge().
template <typename Reader, typename Class>
class CustomClassReader : public engine::NodeReader {
public:
    static Reader* getInstance() {
        if (!slot()) slot() = new Reader();
        return slot();
    }
    static void purge() {
        delete slot();
        slot() = nullptr;
    }
    // Hands the loader the reader's name and getInstance; registering twice is harmless.
    static void registerReader() {
        engine::LayoutLoader::getInstance()->registerReader(Reader::kReaderName,
                                                            [] { return getInstance(); });
    }

    // X::create(), then the entry's properties.
    engine::Node* createNodeWithFlatBuffers(const engine::LayoutEntry& entry) override {
        Class* node = Class::create();
        if (!node) return nullptr;
        setPropsWithFlatBuffers(node, entry);
        return node;
    }

private:
    static Reader*& slot() {
        static Reader* reader = nullptr;
        return reader;
    }
};
