// The line parsers of the part-shape readers: each fills one record from one data line through
// the column map of the column-name line above it.
#include "Readers/BVaArchivePartInfo.h"

#include "Readers/VaTextConvert.h"
#include "legacy/Release/ReleaseProfile.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

namespace {

using Field = char[BVaArchivePartInfo::kFieldSize];
using namespace va_column;

// These short names keep the column tables below to one line per case. U and K return unsigned
// values, which is why camera types and 16-bit targets are cast where they are stored.
const auto U = VaTextToUnsigned;
const auto S = VaTextToSigned;
const auto M = VaTextToMicron;
const auto Mp = VaTextToMicronPlus;
const auto D = VaTextToDouble;
const auto K = VaParsePassMode;

// Cuts the line's fields and hands each mapped one to `store` with its code; ends at the line's
// end or after the last column of the map.
template <class Column, class Store>
void ParseColumns(const char* line, Store store, const std::int16_t (&map)[kVaColumnMapSize] = VaPartColumnMap) {
    // The position runs on from cut to cut, so the loop counter and the field on the line stay in
    // step. Every column has to be cut, mapped or not.
    std::uint32_t position = 0;
    Field field;
    for (int column = 0; column < kVaColumnMapSize; ++column) {
        // The same buffer is refilled for each column, so store must convert the text at once and
        // not keep the pointer.
        BVaArchivePartInfo::ProCutOutField(line, field, &position);
        const std::int16_t code = map[column];
        // A negative code marks a column nobody asked for. With a map starting 2, -1, 0 the first
        // field is stored under code 2, the second is cut and dropped, and the third is stored
        // under code 0.
        if (code >= 0) store(static_cast<Column>(code), static_cast<const char*>(field));
        // The test stands after the store, so the last field of a line still counts, and an empty
        // line still hands over column 0 once. Columns behind the end are not stored: their values
        // stay as the caller left them and their flags stay at kVaNotRead.
        if (line[position] == '\0') return;
    }
}

// The columns of an image line: the fields before the data, then the data text, which starts
// behind the opening quote that follows the last size field and ends at its closing quote.
struct ImageLine {
    // A line without a camera column keeps -1, which matches no wanted type of 0 or more.
    std::int32_t cameraType = -1;
    std::uint32_t leadIndex = 0, sizeX = 0, sizeY = 0;
    // Not null even when no data column was taken, so StoreImage can measure it without a check.
    const char* data = "";
};

// The data is not copied: the result points into the line, and the closing quote is overwritten
// there. The line must therefore be writable and must outlive the result. The data also bypasses
// the field buffer, whose fixed size would limit the image.
template <class Column>
ImageLine CutImageLine(char* line) {
    ImageLine out;
    std::uint32_t position = 0;
    std::uint32_t dataStart = 0;
    bool started = false;
    Field field;
    for (int column = 0; column < kVaColumnMapSize; ++column) {
        // The cast comes before the sign test, so this value means something only where the map
        // entry is not negative; both uses below check that first.
        const auto code = static_cast<Column>(VaPartColumnMap[column]);
        if (VaPartColumnMap[column] >= 0 && code == Column::Data) {
            // The start of the data is known only after SizeY has been read. A data column
            // standing left of it yields no data.
            if (!started) continue;
            char* data = line + dataStart;
            // The terminator replaces the closing quote in place. Without a closing quote the data
            // runs to the end of the line.
            if (char* quote = std::strchr(data, '"')) *quote = '\0';
            out.data = data;
            continue;
        }
        BVaArchivePartInfo::ProCutOutField(line, field, &position);
        if (VaPartColumnMap[column] < 0) continue;
        if (code == Column::CameraType) out.cameraType = static_cast<std::int32_t>(U(field));
        // Lets one template serve column sets with and without a LeadIndex: where the name does
        // not exist the branch is discarded at compile time and leadIndex stays 0.
        if constexpr (requires { Column::LeadIndex; })
            if (code == Column::LeadIndex) out.leadIndex = U(field);
        if (code == Column::SizeX) out.sizeX = U(field);
        // SizeY also fixes where the data begins. If the position rests on the opening quote at
        // index 20, the data starts at index 21; if it rests on the terminator, the start stays
        // there, so nothing is read beyond the line.
        if (code == Column::SizeY) {
            out.sizeY = U(field);
            // The opening quote is passed over; at the line's end there is no data.
            dataStart = line[position] != '\0' ? position + 1 : position;
            started = true;
        }
    }
    return out;
}

// Decodes an image line's data into a new heap buffer for the record, whose old bytes go first.
bool StoreImage(const char* data, std::uint8_t*& bytes, std::uint32_t& count) {
    // The pointer must be null or come from malloc. It is cleared right after the free, so a
    // failed decode leaves the record with no image instead of a dangling pointer, and the next
    // call can free again.
    std::free(bytes);
    bytes = nullptr;
    count = 0;
    const std::size_t n = std::strlen(data);
    // Four base64 characters give three bytes, and the rest is reserve. For 8 characters this is
    // 30 / 4 + 2 = 9 bytes for at most 6 decoded; for 0 characters it is still 3, so malloc is not
    // asked for zero bytes.
    auto* buffer = static_cast<std::uint8_t*>(std::malloc((n * 3 + 6) / 4 + 2));
    if (buffer == nullptr) return false;
    std::uint32_t decoded = 0;
    // The new buffer belongs to this function until the decode has succeeded, so it has to be
    // freed here on failure.
    if (VaBase64Decode(data, buffer, &decoded) != 1) {
        std::free(buffer);
        return false;
    }
    // From here the record owns the buffer. The count is the decoded length, not the larger
    // allocated size.
    bytes = buffer;
    count = decoded;
    return true;
}

// The camera type a special line must have: the wanted one, or 9 when 0 is wanted.
bool SpecialCamera(std::int32_t camera, std::int32_t wanted) { return camera == (wanted != 0 ? wanted : 9); }

}  // namespace

void BVaArchivePartInfo::ProSetLmodelLine(const char* line, VaShapeRecordE& r) const {
    // Set before the parse and cleared only by its own column, so a line without a corner radius
    // can be told from one that gives 0. The other values have no such mark here and keep what the
    // record held.
    r.cornerRadiusFlag = kVaNotRead;
    ParseColumns<LModel>(line, [&r](LModel c, const char* f) {
        switch (c) {
        case LModel::Polarity: r.polarity = U(f); break;
        case LModel::Identifier: r.identifier = U(f); break;
        case LModel::TopX: r.topX = M(f); break;
        case LModel::TopY: r.topY = M(f); break;
        case LModel::CornerX: r.cornerX = M(f); break;
        case LModel::CornerY: r.cornerY = M(f); break;
        case LModel::BottomX: r.bottomX = M(f); break;
        case LModel::BottomY: r.bottomY = M(f); break;
        case LModel::CornerRadius: r.cornerRadius = Mp(f); r.cornerRadiusFlag = 0; break;
        case LModel::XTolerance: r.xTolerance = Mp(f); break;
        case LModel::YTolerance: r.yTolerance = Mp(f); break;
        case LModel::RotationTolerance: r.rotationTolerance = Mp(f); break;
        }
    });
}

void BVaArchivePartInfo::ProSetRectmodelLine(const char* line, VaShapeRecordD& r) const {
    // The flags follow one rule throughout these parsers: kVaNotRead before the parse, 0 once the
    // column was seen. Lean, the tolerances, polarity and identifier carry no flag in this record.
    r.xFlag = r.yFlag = r.widthFlag = r.heightFlag = r.cornerRadiusFlag = kVaNotRead;
    ParseColumns<RectModel>(line, [&r](RectModel c, const char* f) {
        switch (c) {
        case RectModel::Polarity: r.polarity = U(f); break;
        case RectModel::Identifier: r.identifier = S(f); break;
        case RectModel::X: r.x = M(f); r.xFlag = 0; break;
        case RectModel::Y: r.y = M(f); r.yFlag = 0; break;
        case RectModel::Lean: r.lean = Mp(f); break;
        case RectModel::Width: r.width = Mp(f); r.widthFlag = 0; break;
        case RectModel::Height: r.height = Mp(f); r.heightFlag = 0; break;
        case RectModel::CornerRadius: r.cornerRadius = Mp(f); r.cornerRadiusFlag = 0; break;
        case RectModel::XTolerance: r.xTolerance = Mp(f); break;
        case RectModel::YTolerance: r.yTolerance = Mp(f); break;
        case RectModel::WidthTolerance: r.widthTolerance = Mp(f); break;
        case RectModel::HeightTolerance: r.heightTolerance = Mp(f); break;
        case RectModel::RotationTolerance: r.rotationTolerance = Mp(f); break;
        }
    });
}

// Sets neither pointCount nor pointsFlag; those are kept up by ProSetPolyPointLine. That method
// finds a polygon by its place in the array and does not compare keys, so the polygon with key k
// has to be stored at index k - 1.
void BVaArchivePartInfo::ProSetPolymodelLine(const char* line, VaShapeRecordB& r) const {
    ParseColumns<PolyModel>(line, [&r](PolyModel c, const char* f) {
        switch (c) {
        case PolyModel::PolyKey: r.polygonKey = U(f); break;
        case PolyModel::Polarity: r.polarity = U(f); break;
        case PolyModel::SizeTolerance: r.sizeTolerance = Mp(f); break;
        case PolyModel::EnclosedRadical: r.enclosedRadical = Mp(f); break;
        case PolyModel::Identifier: r.identifier = S(f); break;
        case PolyModel::XTolerance: r.xTolerance = Mp(f); break;
        case PolyModel::YTolerance: r.yTolerance = Mp(f); break;
        case PolyModel::RotationTolerance: r.rotationTolerance = Mp(f); break;
        }
    });
}

// Returns 1 for a point that was counted into its polygon and 0 for a dropped one. The polygon
// array must be in place before the first point line is parsed.
std::int32_t BVaArchivePartInfo::ProSetPolyPointLine(const char* line, VaShapeRecordB* polygons,
                                                     std::uint32_t polygonCount, VaShapeRecordC& r) const {
    r.xFlag = r.yFlag = kVaNotRead;
    // The record may still hold a key from earlier use, so the key itself cannot show whether this
    // line named a polygon.
    bool keyed = false;
    ParseColumns<PolyPoint>(line, [&](PolyPoint c, const char* f) {
        switch (c) {
        case PolyPoint::PolyKey: r.polygonKey = U(f); keyed = true; break;
        case PolyPoint::X: r.x = M(f); r.xFlag = 0; break;
        case PolyPoint::Y: r.y = M(f); r.yFlag = 0; break;
        case PolyPoint::CornerRadius: r.cornerRadius = Mp(f); break;
        case PolyPoint::XTolerance: r.xTolerance = Mp(f); break;
        case PolyPoint::YTolerance: r.yTolerance = Mp(f); break;
        }
    });
    // A point of no polygon is dropped: it would be counted outside the polygon array.
    if (!keyed || polygons == nullptr || r.polygonKey == 0 || r.polygonKey > polygonCount) {
        // The columns have already been written into the record by now, so a dropped point must be
        // reset or its values would stay behind.
        r.Init();
        return 0;
    }
    // Keys count from 1. With three polygons, key 3 reaches index 2, while keys 0 and 4 were
    // turned away above.
    VaShapeRecordB& polygon = polygons[r.polygonKey - 1];
    // The count adds to what the polygon holds, so parsing the same point lines twice without a
    // reset would count the points twice.
    ++polygon.pointCount;
    polygon.pointsFlag = 0;
    return 1;
}

void BVaArchivePartInfo::ProSetArcmodelLine(const char* line, VaShapeRecordA& r) const {
    // Only the centre and the radius can be recognised as absent afterwards. Angles and tolerances
    // without a column keep the record's earlier values.
    r.centreXFlag = r.centreYFlag = r.arcRadiusFlag = kVaNotRead;
    ParseColumns<ArcModel>(line, [&r](ArcModel c, const char* f) {
        switch (c) {
        case ArcModel::Polarity: r.polarity = U(f); break;
        case ArcModel::Identifier: r.identifier = U(f); break;
        case ArcModel::CentreX: r.centreX = M(f); r.centreXFlag = 0; break;
        case ArcModel::CentreY: r.centreY = M(f); r.centreYFlag = 0; break;
        case ArcModel::ArcRadius: r.arcRadius = Mp(f); r.arcRadiusFlag = 0; break;
        // Both angles go through the converter used for the centre, so they are held in the same
        // scaling as the coordinates.
        case ArcModel::StartAngle: r.startAngle = M(f); break;
        case ArcModel::EndAngle: r.endAngle = M(f); break;
        case ArcModel::XTolerance: r.xTolerance = Mp(f); break;
        case ArcModel::YTolerance: r.yTolerance = Mp(f); break;
        case ArcModel::RadiusTolerance: r.radiusTolerance = Mp(f); break;
        }
    });
}

void BVaArchivePartInfo::ProSetBumpmodelLine(const char* line, VaBumpRecord& r) const {
    using F = VaBumpRecord;
    // Every flag of the record is set back. Polarity, identifier, lean and rotation tolerance
    // clear none below, so for those the record does not show whether the line gave them.
    for (VaReadFlag& flag : r.flags) flag = kVaNotRead;
    ParseColumns<BumpModel>(line, [&r](BumpModel c, const char* f) {
        switch (c) {
        case BumpModel::BumpsX: r.bumpsX = U(f); r.flags[F::kBumpsX] = 0; break;
        case BumpModel::BumpsY: r.bumpsY = U(f); r.flags[F::kBumpsY] = 0; break;
        case BumpModel::Polarity: r.polarity = U(f); break;
        case BumpModel::Identifier: r.identifier = U(f); break;
        case BumpModel::RadiusX: r.radiusX = Mp(f); r.flags[F::kRadiusX] = 0; break;
        case BumpModel::RadiusY: r.radiusY = Mp(f); r.flags[F::kRadiusY] = 0; break;
        case BumpModel::XPos: r.xPos = M(f); r.flags[F::kXPos] = 0; break;
        case BumpModel::YPos: r.yPos = M(f); r.flags[F::kYPos] = 0; break;
        // Lean is converted by VaTextToMicron here, but by VaTextToMicronPlus on a rectangle line.
        case BumpModel::Lean: r.lean = M(f); break;
        case BumpModel::PitchX: r.pitchX = Mp(f); r.flags[F::kPitchX] = 0; break;
        case BumpModel::PitchY: r.pitchY = Mp(f); r.flags[F::kPitchY] = 0; break;
        case BumpModel::PitchLimitX: r.pitchLimitX = Mp(f); r.flags[F::kPitchLimitX] = 0; break;
        case BumpModel::PitchLimitY: r.pitchLimitY = Mp(f); r.flags[F::kPitchLimitY] = 0; break;
        case BumpModel::RadiusTolX: r.radiusTolX = Mp(f); r.flags[F::kRadiusTolX] = 0; break;
        case BumpModel::RadiusTolY: r.radiusTolY = Mp(f); r.flags[F::kRadiusTolY] = 0; break;
        case BumpModel::RotationTolerance: r.rotationTolerance = Mp(f); break;
        case BumpModel::CentreTolX: r.centreTolX = Mp(f); r.flags[F::kCentreTolX] = 0; break;
        case BumpModel::CentreTolY: r.centreTolY = Mp(f); r.flags[F::kCentreTolY] = 0; break;
        }
    });
}

void BVaArchivePartInfo::ProSetElementInfoLine(const char* line, VaShapeRecordF& r) const {
    using F = VaShapeRecordF;
    // Only the flags this line answers for are set back. The element type and fot flags belong to
    // ProSetElementInfoExLine, which fills the same kind of record, so they are left out and
    // survive.
    for (int flag : {F::kSide, F::kQuantity, F::kPPattern, F::kCheckArea, F::kOption, F::kWidth, F::kLength, F::kX,
                     F::kY, F::kPitch, F::kPitchLimit, F::kWidthTol, F::kLengthTol, F::kCentreTolX, F::kCentreTolY})
        r.flags[flag] = kVaNotRead;
    // The derived columns use the width, length and pitch read earlier in the same line.
    r.width = r.length = r.pitch = 0;
    // Columns are stored strictly from left to right. A derived column standing left of the size
    // it needs works with 0, not with the size of the line before.
    ParseColumns<Element>(line, [&](Element c, const char* f) {
        switch (c) {
        case Element::Side: r.SetSideCode(U(f)); break;
        case Element::X: r.x = M(f); r.flags[F::kX] = 0; break;
        case Element::Y: r.y = M(f); r.flags[F::kY] = 0; break;
        case Element::PPattern: r.pPattern = U(f); r.flags[F::kPPattern] = 0; break;
        case Element::Quantity: r.leadQuantity = U(f); r.flags[F::kQuantity] = 0; break;
        case Element::Pitch: r.pitch = Mp(f); r.flags[F::kPitch] = 0; break;
        case Element::Width: r.width = Mp(f); r.flags[F::kWidth] = 0; break;
        case Element::Length: r.length = Mp(f); r.flags[F::kLength] = 0; break;
        case Element::WidthTol: r.SetWidthTolerance(Mp(f)); break;
        case Element::LengthTol: r.SetLengthTolerance(Mp(f)); break;
        case Element::CentreTol: r.SetCentreTolerance(Mp(f)); break;
        // The option bits must be stored before the limits are applied. The limits are the
        // reader's own, filled by GetLeadCheckArea and GetLeadPitchLimit, so those two have to run
        // before element lines are parsed. Without an option column no limits are applied.
        case Element::Option:
            r.optionBits = U(f);
            r.flags[F::kOption] = 0;
            r.ApplyReaderLimits(m_dwLeadCheckArea, m_dwLeadPitchLimit);
            break;
        }
    });
    // These two flags tell the state of the reader's limits, not of a column. They are written
    // last, so they replace the reset above and whatever the parse may have set, also when the
    // line has no option column.
    r.flags[F::kCheckArea] = m_sLeadCheckAreaState;
    r.flags[F::kPitchLimit] = m_sLeadPitchLimitState;
}

void BVaArchivePartInfo::ProSetElementInfoExLine(const char* line, VaShapeRecordF& r) const {
    using F = VaShapeRecordF;
    // Nothing else is set back, so a record already filled by ProSetElementInfoLine keeps its
    // values and flags where this line is silent.
    r.flags[F::kElementType] = kVaNotRead;
    ParseColumns<ElementEx>(line, [&r](ElementEx c, const char* f) {
        switch (c) {
        case ElementEx::ElementType: r.elementType = U(f); r.flags[F::kElementType] = 0; break;
        case ElementEx::Fot: r.fot = M(f); r.flags[F::kFot] = 0; break;
        // The bool picks the axis: false for the X column, true for the Y column.
        case ElementEx::CentreTolX: r.SetExCentreTolerance(false, M(f)); break;
        case ElementEx::CentreTolY: r.SetExCentreTolerance(true, M(f)); break;
        }
    });
}

void BVaArchivePartInfo::ProSetBrightCheckLine(const char* line, VaBrightCheckRecord& r) const {
    // The flags are addressed by number here: 0 to 3 are the corners in the order upper left X and
    // Y, lower right X and Y; 4 is the polarity and 5 the CCD level.
    for (VaReadFlag& flag : r.flags) flag = kVaNotRead;
    ParseColumns<BrightCheck>(line, [&r](BrightCheck c, const char* f) {
        r.kind = VaBrightCheckRecord::kKind;
        switch (c) {
        // The id column is recognised but its value is stored nowhere.
        case BrightCheck::Id: break;
        case BrightCheck::Polarity: r.polarity = U(f); r.flags[4] = 0; break;
        case BrightCheck::CcdLevel: r.ccdLevel = U(f); r.flags[5] = 0; break;
        case BrightCheck::UpperLeftX: r.upperLeftX = M(f); r.flags[0] = 0; break;
        case BrightCheck::UpperLeftY: r.upperLeftY = M(f); r.flags[1] = 0; break;
        case BrightCheck::LowerRightX: r.lowerRightX = M(f); r.flags[2] = 0; break;
        case BrightCheck::LowerRightY: r.lowerRightY = M(f); r.flags[3] = 0; break;
        }
    });
    // Set once more after the parse, because the callback does not run for a line without a mapped
    // column.
    r.kind = VaBrightCheckRecord::kKind;
}

void BVaArchivePartInfo::ProSetSolderAreaBumpLine(const char* line, VaSolderCheckRecord& working,
                                                  std::uint32_t* areaIndex) const {
    using F = VaBumpRecord;
    // The line is parsed into a copy, which SetBumpArea puts back at the end. Values without a
    // column are carried over from the area the working record already had.
    VaBumpRecord bump = working.bumpArea;
    // Limits and tolerances have no column on this line, so their flags keep the state they had in
    // the copy.
    for (int flag : {F::kXPos, F::kYPos, F::kRadiusX, F::kRadiusY, F::kBumpsX, F::kBumpsY, F::kPitchX, F::kPitchY})
        bump.flags[flag] = kVaNotRead;
    *areaIndex = 0;
    ParseColumns<SolderBump>(line, [&](SolderBump c, const char* f) {
        switch (c) {
        case SolderBump::Index: *areaIndex = U(f); break;
        case SolderBump::SegX: bump.bumpsX = U(f); bump.flags[F::kBumpsX] = 0; break;
        case SolderBump::SegY: bump.bumpsY = U(f); bump.flags[F::kBumpsY] = 0; break;
        // Radii and pitches use VaTextToMicron here, unlike the bump model line, which takes them
        // through VaTextToMicronPlus.
        case SolderBump::RadiusX: bump.radiusX = M(f); bump.flags[F::kRadiusX] = 0; break;
        case SolderBump::RadiusY: bump.radiusY = M(f); bump.flags[F::kRadiusY] = 0; break;
        case SolderBump::PosX: bump.xPos = M(f); bump.flags[F::kXPos] = 0; break;
        case SolderBump::PosY: bump.yPos = M(f); bump.flags[F::kYPos] = 0; break;
        case SolderBump::PitchX: bump.pitchX = M(f); bump.flags[F::kPitchX] = 0; break;
        case SolderBump::PitchY: bump.pitchY = M(f); bump.flags[F::kPitchY] = 0; break;
        }
    });
    // No column names the shape: a line of this kind implies shape 0, so the shape is marked as
    // read as well. The area index is handed to the caller, with 0 when the line has none.
    working.areaShape = 0;
    working.areaFlag = 0;
    working.SetBumpArea(bump);
}

void BVaArchivePartInfo::ProSetSolderCheckInfoLine(const char* line, VaSolderCheckRecord& working,
                                                   std::uint32_t* areaIndex) const {
    // Only the two brightness limits and the check switch change. The area put into the working
    // record by ProSetSolderAreaBumpLine stays as it is.
    working.highBrightnessFlag = working.lowBrightnessFlag = working.doCheckFlag = kVaNotRead;
    *areaIndex = 0;
    ParseColumns<SolderInfo>(line, [&](SolderInfo c, const char* f) {
        switch (c) {
        case SolderInfo::Index: *areaIndex = U(f); break;
        case SolderInfo::HighBright: working.highBrightness = U(f); working.highBrightnessFlag = 0; break;
        case SolderInfo::LowBright: working.lowBrightness = U(f); working.lowBrightnessFlag = 0; break;
        case SolderInfo::DoCheck:
            // Cut to 16 bits, so 65537 would be stored as 1.
            working.doCheck = static_cast<std::int16_t>(U(f));
            working.doCheckFlag = 0;
            break;
        }
    });
}

// The work is done by a free function that takes the map as an argument, so a reader with a column
// map of its own can parse template lines too.
void BVaArchivePartInfo::ProSetTemplateLine(const char* line, VaTemplateLine& r) const {
    VaSetTemplateLine(VaPartColumnMap, line, r);
}

// The profile decides once per line how vf and nf are read: by ParsePolarMode or by
// VaParsePassMode. The plus sign turns the lambda into a plain function pointer, so both branches
// have one type. No flags are kept, so the caller must preset whatever a line may leave out.
void VaSetTemplateLine(const std::int16_t (&map)[kVaColumnMapSize], const char* line, VaTemplateLine& r) {
    // The pass-mode words as the build reads them.
    std::uint32_t (*const mode)(const char*) =
        wox::Profile().polarModeWords ? +[](const char* f) -> std::uint32_t { return ParsePolarMode(f); } : K;
    ParseColumns<Template>(line, [&r, mode](Template c, const char* f) {
        switch (c) {
        case Template::LineType: r.lineType = S(f); break;
        case Template::X: r.x = D(f); break;
        case Template::Y: r.y = D(f); break;
        case Template::Angle: r.angle = D(f); break;
        case Template::Hs: r.hs = D(f); break;
        case Template::Ll: r.ll = S(f); break;
        case Template::Diff: r.diff = S(f); break;
        case Template::Vf: r.vf = mode(f); break;
        case Template::Nf: r.nf = mode(f); break;
        case Template::DiffFilterLen: r.diffFilterLen = D(f); break;
        case Template::DiffPitch: r.diffPitch = D(f); break;
        case Template::Mf: r.mf = D(f); break;
        // This column stays with VaParsePassMode whatever the profile says.
        case Template::FindLine: r.findLine = K(f); break;
        }
    }, map);
}

std::int32_t BVaArchivePartInfo::ProSetBodyImageLine(char* line, std::int32_t wanted, VaBodyImageRecord& r) const {
    const ImageLine cut = CutImageLine<BodyImage>(line);
    const bool pair = (wanted == 0 || wanted == 9) && (cut.cameraType == 0 || cut.cameraType == 9);
    // The type is checked before StoreImage runs, because that frees the old image. A line of
    // another camera thus leaves the record untouched.
    if (cut.cameraType != wanted && !pair) return 0;
    // If the decode fails, the old image is already gone, while camera type and sizes keep their
    // earlier values.
    if (!StoreImage(cut.data, r.imageBytes, r.imageByteCount)) return 0;
    r.cameraType = cut.cameraType;
    r.imageSizeX = cut.sizeX;
    r.imageSizeY = cut.sizeY;
    return cut.cameraType == wanted ? 1 : 2;
}

std::int32_t BVaArchivePartInfo::ProSetSpecialLeadLine(char* line, std::int32_t wanted, VaSpecialLeadRecord& r) const {
    const ImageLine cut = CutImageLine<SpecialLead>(line);
    if (!SpecialCamera(cut.cameraType, wanted)) return 0;
    if (!StoreImage(cut.data, r.imageBytes, r.imageByteCount)) return 0;
    r.cameraType = cut.cameraType;
    r.leadIndex = cut.leadIndex;
    r.imageSizeX = cut.sizeX;
    r.imageSizeY = cut.sizeY;
    return 1;
}

std::int32_t BVaArchivePartInfo::ProSetSpecialElementLine(const char* line, std::int32_t wanted,
                                                          VaSpecialElementRecord& r) const {
    std::int32_t camera = -1;
    // The camera column may stand anywhere on the line, so values are gathered in a copy and the
    // caller's record is replaced only once the type fits. Starting from the old record keeps the
    // values that have no column.
    VaSpecialElementRecord read = r;
    std::uint32_t position = 0;
    Field field;
    // Every column is cut, also past the line's end, before the camera type decides.
    for (int column = 0; column < kVaColumnMapSize; ++column) {
        ProCutOutField(line, field, &position);
        if (VaPartColumnMap[column] < 0) continue;
        switch (static_cast<SpecialElement>(VaPartColumnMap[column])) {
        case SpecialElement::CameraType: camera = static_cast<std::int32_t>(U(field)); break;
        case SpecialElement::LeadIndex: read.leadIndex = U(field); break;
        case SpecialElement::LikelihoodLimit: read.likelihoodLimit = D(field); break;
        case SpecialElement::PositionX: read.positionX = M(field); break;
        case SpecialElement::PositionY: read.positionY = M(field); break;
        case SpecialElement::PositionTolX: read.positionTolX = M(field); break;
        case SpecialElement::PositionTolY: read.positionTolY = M(field); break;
        case SpecialElement::NumberX: read.numberX = U(field); break;
        case SpecialElement::NumberY: read.numberY = U(field); break;
        case SpecialElement::PitchX: read.pitchX = M(field); break;
        case SpecialElement::PitchY: read.pitchY = M(field); break;
        }
    }
    if (!SpecialCamera(camera, wanted)) return 0;
    r = read;
    return 1;
}
