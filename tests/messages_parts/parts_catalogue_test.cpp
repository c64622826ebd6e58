// The catalogue holds an entry for exactly the codes of the groups 0x40, 0x58, 0x5A, 0x5E and 0x71
// that have a message (the generated catalogue test sends each of them).
#include <gtest/gtest.h>

#include <set>

#include "CatalogueCase.h"

namespace {

// The generated rows are included inside the braces, so that file may hold initialisers only.
const CatalogueCase kCases[] = {
#include "MessageCases.gen.inc"
};

// Both ends belong to the range, so Range(0x5E19, 0x5E19) is one code. A first above last gives an
// empty set.
std::set<std::uint32_t> Range(std::uint32_t first, std::uint32_t last) {
    std::set<std::uint32_t> s;
    for (auto c = first; c <= last; ++c) s.insert(c);
    return s;
}

// Union; the left set is taken by value, so a chain of ranges extends one temporary.
std::set<std::uint32_t> operator+(std::set<std::uint32_t> a, const std::set<std::uint32_t>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The group is the masked value, 0x5E00 and not 0x5E: 0x5E37 & 0xFF00 is 0x5E00. Rows of kind 'S'
// are left out, and several rows of one code count once.
std::set<std::uint32_t> CodesOfGroup(std::uint32_t group) {
    std::set<std::uint32_t> codes;
    for (const auto& c : kCases)
        if (c.kind != 'S' && (c.errCode & 0xFF00) == group) codes.insert(c.errCode);
    return codes;
}

TEST(PartMessageCatalogue, HoldsExactlyTheCodesWithAMessage) {
    EXPECT_EQ(CodesOfGroup(0x4000), Range(0x4003, 0x4005) + Range(0x4008, 0x4010) + Range(0x4012, 0x4013));
    EXPECT_EQ(CodesOfGroup(0x5E00), Range(0x5E04, 0x5E07) + Range(0x5E0A, 0x5E0B) + Range(0x5E0E, 0x5E12) +
                                        Range(0x5E15, 0x5E17) + Range(0x5E19, 0x5E19) + Range(0x5E1D, 0x5E24) +
                                        Range(0x5E27, 0x5E2C) + Range(0x5E2E, 0x5E31) + Range(0x5E33, 0x5E41) +
                                        Range(0x5E43, 0x5E45) + Range(0x5E52, 0x5E64));
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(CodesOfGroup(0x7100), (std::set<std::uint32_t>{0x7102, 0x7103, 0x7104, 0x7105, 0x7108}));
    EXPECT_EQ(CodesOfGroup(0x5800), Range(0x5805, 0x580F) + Range(0x5811, 0x5813) + Range(0x5815, 0x5816) +
                                        Range(0x581B, 0x581E) + Range(0x5820, 0x5822) + Range(0x5824, 0x5830) +
                                        Range(0x583E, 0x583F) + Range(0x5843, 0x5852) + Range(0x5854, 0x5864));
    EXPECT_EQ(CodesOfGroup(0x5A00), Range(0x5A05, 0x5A3C) + Range(0x5A3E, 0x5A48) + Range(0x5A4B, 0x5A4C) +
                                        Range(0x5A5B, 0x5A5D));
    // 3 + 9 + 2 codes from the ranges above.
    EXPECT_EQ(CodesOfGroup(0x4000).size(), 14u);
    EXPECT_EQ(CodesOfGroup(0x5E00).size(), 70u);  // 0x5E37 of releases 0160 to 0162 among them
    EXPECT_EQ(CodesOfGroup(0x5800).size(), 71u);
    EXPECT_EQ(CodesOfGroup(0x5A00).size(), 72u);
}

}  // namespace
