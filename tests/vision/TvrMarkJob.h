#pragma once
// A text job of top-view and mark data for the TVR and mark reader and builder tests: items named
// by record kind (5 shape, 4 part number, 7 mark), key, dotted block path from the file's top
// ("PARTSHAPE.GENERIC.PROCESS.TVR", "PARTNO.TVR", "MARK.GENERIC.PROCESS") and name. Read through
// partinfo::JobAccess in either job-access mode.
#include "PartInfoJob.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tvrjob {

struct Item {
    int kind;
    std::string key, path, name, value;
};

struct Node {
    std::map<std::string, Node> children;
    std::vector<const Item*> items;
};

// Every level gets a sibling, so that a missing name is never taken for an only child.
// A block that holds items is a record (structure kind 1), any other a plain block (kind 0).
inline void Emit(const Node& node, const std::string& indent, std::string& t) {
    for (const Item* i : node.items)  // a value of more than 255 bytes needs the tag with a 16-bit length
        t += indent + (i->value.size() > 255 ? "item:0x21 " : "item ") + partinfo::Quoted(i->name) + " " +
             partinfo::Quoted(i->value) + "\n";
    for (const auto& [name, child] : node.children) {
        t += indent + (child.items.empty() ? "BLOCK 0 " : "BLOCK 1 ") + partinfo::Quoted(name) + " {\n";
        Emit(child, indent + "  ", t);
        t += indent + "}\n";
    }
    if (!node.children.empty())
        t += indent + "BLOCK 1 \"SIBLING\" {\n" + indent + "  item \"X\" \"1\"\n" + indent +
             "}\n";
}

inline std::string JobText(const std::vector<Item>& items) {
    std::map<int, std::map<std::string, Node>> files;  // kind, key
    for (const Item& i : items) {
        Node* node = &files[i.kind][i.key];
        std::size_t from = 0;
        while (from <= i.path.size()) {
            const std::size_t dot = std::min(i.path.find('.', from), i.path.size());
            node = &node->children[i.path.substr(from, dot - from)];
            from = dot + 1;
        }
        node->items.push_back(&i);
    }
    std::string t = "NC\ngroup 3 {\n";
    for (const auto& [kind, keys] : files) {
        const std::string k = std::to_string(kind);
        t += "group " + k + " {\n";
        for (const auto& [key, file] : keys) {
            t += "  file " + k + " " + partinfo::Quoted(key) + " {\n";
            Emit(file, "    ", t);
            t += "  }\n";
        }
        t += "  file " + k + " \"SIBLING\" {\n    BLOCK 1 \"X\" {\n      item \"X\" \"1\"\n    }\n  }\n}\n";
    }
    return t + "}\n";
}

}  // namespace tvrjob
