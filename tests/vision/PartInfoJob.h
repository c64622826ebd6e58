#pragma once
// A text job of part shapes for the part-shape reader tests: items named by block, dotted
// section ("PROCESS.VISION") and name, with values that may hold CR and LF; and the two ways of
// reading it (host reader, job image).
#include "Interface/LibraryContext.h"
#include "FakeBase.h"
#include "FakeUnits.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobCache.h"
#include "JobReader.h"
#include "Readers/VaSectionAccess.h"
#include "TextJob.h"
#include "test_engine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace partinfo {

struct Item {
    std::string shape, block, section, name, value;
};

inline std::string Quoted(const std::string& v) {
    std::string out = "\"";
    for (unsigned char c : v) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The job text: every shape gets the blocks and sections its items name, and every level a
// sibling, so that a missing name is never taken for an only child.
inline std::string JobText(const std::vector<Item>& items) {
    using Sections = std::map<std::string, std::map<std::string, std::vector<const Item*>>>;
    std::map<std::string, std::map<std::string, Sections>> tree;  // shape, block, level 2, level 3
    for (const Item& i : items) {
        const std::size_t dot = i.section.find('.');
        tree[i.shape][i.block][i.section.substr(0, dot)][i.section.substr(dot + 1)].push_back(&i);
    }
    std::string t = "NC\ngroup 3 {\ngroup 5 {\n";
    for (auto& [shape, blocks] : tree) {
        t += "  file 5 " + Quoted(shape) + " {\n    BLOCK 0 \"PARTSHAPE\" {\n";
        for (auto& [block, levels] : blocks) {
            t += "      BLOCK 1 " + Quoted(block) + " {\n";
            for (auto& [level2, sections] : levels) {
                t += "        BLOCK 2 " + Quoted(level2) + " {\n";
                for (auto& [level3, list] : sections) {
                    t += "          BLOCK 3 " + Quoted(level3) + " {\n";
                    for (const Item* i : list)  // a value of more than 255 bytes needs the tag with a 16-bit length
                        t += std::string("            ") + (i->value.size() > 255 ? "item:0x21 " : "item ") +
                             Quoted(i->name) + " " + Quoted(i->value) + "\n";
                    t += "          }\n";
                }
                t += "          BLOCK 3 \"SIBLING\" {\n            item \"X\" \"1\"\n          }\n        }\n";
            }
            t += "        BLOCK 2 \"SIBLING\" {\n          item \"X\" \"1\"\n        }\n      }\n";
        }
        t += "      BLOCK 1 \"SIBLING\" {\n        item \"X\" \"1\"\n      }\n    }\n  }\n";
    }
    t += "  file 5 \"SIBLING\" {\n    BLOCK 0 \"PARTSHAPE\" {\n      item \"X\" \"1\"\n    }\n  }\n}\n}\n";
    return t;
}

// Serves a job through the host reader (mode 1) or as the job image (mode 2) while it lives.
class JobAccess {
public:
    JobAccess(int mode, const std::string& text) : m_mode(mode) {
        const auto image = jobtest::Image(text);
        SetVisionRelay(&m_dataCheck, nullptr);
        if (mode == 2) {
            DropJobCache();
            m_base.jobs["SHAPES"] = image;
            jobaccess::SetContext(0, 2, nullptr, &m_units);
            ERROR_INFO st{};
            std::uint32_t job = 0;
            EXPECT_EQ(JobOpenByMode(nullptr, 2, 0, "SHAPES", "", 0, nullptr, &job, &st, 0), 1);
            m_job = static_cast<std::int32_t>(job);
        } else {
            EXPECT_TRUE(jobreader::Load(image.data(), image.size()));
            m_job = 1;
        }
        VaSetAccessMode(mode);
    }
    ~JobAccess() {
        if (m_mode == 2) {
            DropJobCache();
            jobaccess::SetContext(0, 0, nullptr, nullptr);
        } else {
            jobreader::Unload();
        }
        VaSetAccessMode(1);
        SetVisionRelay(nullptr, nullptr);
    }
    std::int32_t Job() const { return m_job; }
    testengine::InterfaceObject& DataCheck() { return m_dataCheck; }

private:
    int m_mode;
    std::int32_t m_job = 0;
    testengine::InterfaceObject m_dataCheck;
    jobtest::FakeBase m_base;
    jobtest::FakeUnits m_units;
};

}  // namespace partinfo
