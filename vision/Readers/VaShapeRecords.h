#pragma once
// The plain records that the vision readers fill and the builders hand on: models, elements,
// solder areas, templates, images and the small per-shape records. Lengths are 1/1000 mm, angles
// 1/1000 degree. A read flag is 2 until its column was present in a parsed line, then 0.
#include <cstdint>

using VaReadFlag = std::int16_t;
inline constexpr VaReadFlag kVaNotRead = 2;

// L model ("LEL+").
struct VaShapeRecordE {
    std::uint32_t polarity, identifier;
    std::int32_t topX, topY, cornerX, cornerY, bottomX, bottomY;
    std::int32_t cornerRadius;
    std::int32_t xTolerance, yTolerance, rotationTolerance;
    VaReadFlag cornerRadiusFlag;
    void Init();
};

// Rectangle model ("SQUAREEL+").
struct VaShapeRecordD {
    std::uint32_t polarity;
    std::int32_t identifier;
    std::int32_t x, y, lean, width, height, cornerRadius;
    std::int32_t xTolerance, yTolerance, rotationTolerance, widthTolerance, heightTolerance;
    VaReadFlag xFlag, yFlag, widthFlag, heightFlag, cornerRadiusFlag;
    void Init();
};

struct VaShapeRecordC;

// Polygon model ("POLYPOS+"); its points follow those of the polygons before it.
struct VaShapeRecordB {
    std::uint32_t polygonKey, polarity;
    std::int32_t identifier;
    std::uint32_t pointCount;
    std::int32_t sizeTolerance, enclosedRadical, xTolerance, yTolerance, rotationTolerance;
    VaShapeRecordC* firstPoint;  // set by the builder once all points are read
    VaReadFlag pointsFlag;
    void Init();  // leaves firstPoint to the builder
};

// Polygon point ("POLYPOINT+").
struct VaShapeRecordC {
    std::uint32_t polygonKey;
    std::int32_t x, y, cornerRadius, xTolerance, yTolerance;
    VaReadFlag xFlag, yFlag;
    void Init();
};

// Arc model ("ARCEL+").
struct VaShapeRecordA {
    std::uint32_t polarity, identifier;
    std::int32_t centreX, centreY, arcRadius, startAngle, endAngle;
    std::int32_t xTolerance, yTolerance, radiusTolerance;
    VaReadFlag centreXFlag, centreYFlag, arcRadiusFlag;
    void Init();
};

// Bump model ("BUMPEL+"), also the bump area of a solder check.
struct VaBumpRecord {
    enum Flag {
        kXPos, kYPos, kRadiusX, kRadiusY, kBumpsX, kBumpsY, kPitchX, kPitchY, kCentreTolX, kCentreTolY,
        kRadiusTolX, kRadiusTolY, kPitchLimitX, kPitchLimitY, kFlagCount
    };
    std::uint32_t polarity, identifier;
    std::int32_t xPos, yPos, lean, radiusX, radiusY;
    std::uint32_t bumpsX, bumpsY;
    std::int32_t pitchX, pitchY, centreTolX, centreTolY, rotationTolerance;
    std::int32_t radiusTolX, radiusTolY, pitchLimitX, pitchLimitY;
    VaReadFlag flags[kFlagCount];
    void Init();
};

// The nine fields that name an element in the don't-inspect list.
struct VaDontInspectRecord {
    std::uint32_t sideAngle, leadQuantity, pPattern, optionBits;
    std::int32_t width, length, x, y, pitch;
};

// Element information of one lead group ("ElementInfo", "ElementInfoEX").
struct VaShapeRecordF {
    enum Flag {
        kSide, kQuantity, kPPattern, kCheckArea, kOption, kWidth, kLength, kX, kY, kPitch, kPitchLimit,
        kWidthTol, kLengthTol, kCentreTolX, kCentreTolY, kElementType, kFot, kFlagCount
    };
    // The option bit that lets "ElementInfoEX" set the centre tolerances.
    static constexpr std::uint32_t kExCentreToleranceBit = 0x1000;

    std::uint32_t sideAngle, leadQuantity, pPattern, leadCheckArea, optionBits;
    std::int32_t width, length, x, y, pitch, pitchLimit;
    std::int32_t widthTolerance, lengthTolerance, centreTolX, centreTolY;
    std::uint32_t inspect, elementType;
    std::int32_t fot;
    VaReadFlag flags[kFlagCount];

    void Init();  // inspect flag 1, everything else 0, read flags 2
    // "PGDELSN": side code 0 to 3 becomes 180000, 270000, 0, 90000; another code leaves the
    // angle; the column counts as read either way.
    void SetSideCode(std::uint32_t code);
    // "PGDELWT" / "PGDELLT": 0 becomes 30 % of the width / length (rounded, at least 100).
    void SetWidthTolerance(std::int32_t value);
    void SetLengthTolerance(std::int32_t value);
    // "PGDELCT": 0 becomes 30 % of the width (x) and of the length (y), integer division.
    void SetCentreTolerance(std::int32_t value);
    // "CENTERTOLERANCEX/Y" of "ElementInfoEX": taken only under kExCentreToleranceBit.
    void SetExCentreTolerance(bool y, std::int32_t value);
    // "PGDELR" seen: the reader's lead check area and pitch limit (percent) are applied.
    void ApplyReaderLimits(std::uint32_t checkAreaPercent, std::uint32_t pitchLimitPercent);

    void GetDontInspectKeys(VaDontInspectRecord& out) const;
    int MatchesDontInspect(const VaDontInspectRecord& keys) const;
};

// One solder check area ("SolderAreaBump", "CheckInfo").
struct VaSolderCheckRecord {
    std::int16_t areaShape;
    VaBumpRecord bumpArea;
    VaShapeRecordF elementArea;
    std::uint32_t highBrightness, lowBrightness;
    std::int16_t doCheck;
    VaReadFlag areaFlag, highBrightnessFlag, lowBrightnessFlag, doCheckFlag;
    void Init();
    void SetBumpArea(const VaBumpRecord& area) { bumpArea = area; }
    void GetBumpArea(VaBumpRecord& out) const { out = bumpArea; }
};

// One line of a template block ("ALIGNMENT+", "INSPECT+").
struct VaTemplateLine {
    std::int32_t lineType;
    double x, y, angle, hs;
    std::int32_t ll, diff;
    std::uint32_t vf, nf;
    double diffFilterLen, diffPitch, mf;
    std::uint32_t findLine;
    void Clear();
};

// The template model of a shape, top-view part or mark.
struct VaModelRecord {
    static constexpr std::uint32_t kDefaultUnivf = 7;
    std::uint8_t owner;  // set: Release returns both line arrays to the vision data pool
    std::uint32_t reserved;
    VaTemplateLine* alignmentLines;
    std::uint32_t alignmentLineCount;
    VaTemplateLine* inspectionLines;
    std::uint32_t inspectionLineCount;
    double findRatio;
    std::uint32_t contrast;
    double pitchX, pitchY, pitchAngle;
    std::int32_t startAngle, endAngle;
    double gain;
    std::int32_t brightnessOffset;
    std::uint32_t univf;
    std::int32_t findFailCount, measureFailCount;
    std::int32_t lookupType, lookupPointCount;
    std::int32_t lookupInput[10], lookupOutput[10];
    std::uint32_t enhancedMode;
    void Clear();
    void Release();
    // "FINDFAILCOUNT" / "MEASFAILCOUNT": a count above 50 or below 0 becomes 0.
    static std::int32_t FailCount(std::int32_t value);
};

// Body image of one camera type ("BodyImageInfo"); general heap, not the vision data pool.
struct VaBodyImageRecord {
    static constexpr std::uint32_t kLineBufferSize = 1048576;
    std::int32_t cameraType;
    std::uint32_t imageSizeX, imageSizeY;
    std::uint8_t* imageBytes;
    std::uint32_t imageByteCount;
    char* lineBuffer;
    std::uint8_t owner;
    // Camera type -1, owner 1, a line buffer of kLineBufferSize bytes; 0 when that cannot be had.
    int Init();
    void Release();
};

// Image of one special lead ("SpecialLeadInfo"); general heap.
struct VaSpecialLeadRecord {
    std::int32_t cameraType;
    std::uint32_t leadIndex, imageSizeX, imageSizeY;
    std::uint8_t* imageBytes;
    std::uint32_t imageByteCount;
    std::uint8_t owner;
    void Init();
    void Release();
};

// One special element ("SpecialElementInfo"); the builder zeroes it before the reader fills it.
struct VaSpecialElementRecord {
    std::uint32_t leadIndex;
    double likelihoodLimit;
    std::int32_t positionX, positionY, positionTolX, positionTolY;
    std::uint32_t numberX, numberY;
    std::int32_t pitchX, pitchY;
};

// One brightness window of the pin check ("BrightnessInfo").
struct VaBrightCheckRecord {
    static constexpr std::uint32_t kKind = 9;
    std::int32_t upperLeftX, upperLeftY, lowerRightX, lowerRightY;
    std::uint32_t polarity, ccdLevel, kind;
    VaReadFlag flags[7];  // the last one ("Id") stays 2
    void Clear();         // the seven value words
};

// The bottom-surface 2D code check of a shape.
struct VaBottom2DCodeRecord {
    std::int32_t windowXStart, windowYStart, windowXEnd, windowYEnd, codeType, doCheck;
    std::uint32_t shutterSpeed, lightingPattern;
    std::int32_t cellSize;
    void Clear();
};
