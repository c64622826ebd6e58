#pragma once
// The coplanarity-editor record of a part shape, filled from its part-information text ("PIF"
// followed by key/value pairs in a fixed order), and the permissible range of each field.
#include <cstdint>

inline constexpr int kPartInfoListSize = 50;  // entries of each list that are stored

struct CoplanarityEditorRecord {
    std::uint16_t recordNumber;  // shape record index + 1
    std::uint8_t ptp, pch;
    std::uint32_t psx, psy, cex, cey, cpx, cpy;
    std::uint16_t cnx, cny;
    std::uint32_t csx, csy;
    std::uint16_t lsp;
    std::uint16_t cbn;
    struct {
        std::uint16_t bx, by;
    } first[kPartInfoListSize];
    std::uint16_t ban;
    struct {
        std::uint16_t xa, ya, xb, yb;
    } second[kPartInfoListSize];
    std::uint16_t bbn;
    struct {
        std::uint8_t xc;
        std::uint16_t yc;
        std::uint8_t xd;
        std::uint16_t yd;
    } third[kPartInfoListSize];
    std::uint32_t cxy;
    std::uint16_t ccp, tcd, dlv;
    std::uint8_t lpw, agc;
    std::int32_t sx1, sx2, sy1, sy2;
    std::uint16_t cbz, cbp;
};

// All fields zero.
void InitCoplanarityEditorRecord(CoplanarityEditorRecord* record);
// Fills the record from the text: 1 when the whole text was read (or it is empty), 0 when it
// stopped early (the fields read so far stay).
int ParsePartInfo(CoplanarityEditorRecord* record, std::int32_t shapeIndex, const char* text);
// Tests item 0 to 38: 0 when permissible or not tested, else 2 (above) or 3 (below) with the
// field's check code and value text (at least 16 bytes).
int CheckPartInfoItem(const CoplanarityEditorRecord* record, int item, std::uint32_t* code, char* valueText);
