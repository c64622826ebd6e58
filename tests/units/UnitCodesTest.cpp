// Every code that a row of an item table raises is a message-catalogue entry or declared in the
// catalogue (`codeline`) as raised without a message, so that its finding prints its code line
// alone. A code group without any entry yet (its catalogue has not come) is passed over until its
// catalogue file is added.
#include "MessageTable.h"
#include "ModuleClasses/Coordinator/ProdProg/UnitRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

std::set<std::uint32_t> CataloguedGroups() {
    std::set<std::uint32_t> groups;
    const msgtable::Table& cat = msgtable::Catalogue();
    for (std::size_t i = 0; i < cat.entryCount; ++i) groups.insert((cat.entries[i].key & 0xFFFFu) >> 8);
    return groups;
}

TEST(UnitCodes, EveryRaisedCodeOfTheItemTablesIsCatalogued) {
    const std::set<std::uint32_t> groups = CataloguedGroups();
    int checked = 0;
    for (const UnitEntry& unit : Units()) {
        for (const UnitItemTable& t : unit.tables) {
            for (const UnitRow* row = t.rows; row->id != 0; ++row) {
                if (row->code != 0 && groups.count(row->code >> 8) != 0) {
                    ++checked;
                    char code[16];
                    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(row->code));
                    EXPECT_TRUE(msgtable::FindEntry(msgtable::Catalogue(), row->code) != nullptr ||
                                msgtable::PrintsCodeLineAlone(row->code))
                        << unit.name << " " << t.name << " row " << row->id << " ("
                        << (row->name != nullptr ? row->name : row->twoHeadName) << ") raises " << code
                        << ", which the catalogue neither has nor declares";
                }
                if (t.single) break;
            }
        }
    }
    EXPECT_GT(checked, 100);  // the module data tables alone carry more
}

// The codes of module data that have no message are declared, not entries.
TEST(UnitCodes, ModuleDataCodesWithoutMessageAreDeclared) {
    for (std::uint32_t code : {0x5401u, 0x5434u, 0x5435u, 0x5475u, 0x5482u, 0x54EAu, 0x54EBu}) {
        EXPECT_TRUE(msgtable::PrintsCodeLineAlone(code)) << std::hex << code;
        EXPECT_EQ(msgtable::FindEntry(msgtable::Catalogue(), code), nullptr) << std::hex << code;
    }
    EXPECT_FALSE(msgtable::PrintsCodeLineAlone(0x5404));  // an entry with its message
}

}  // namespace
