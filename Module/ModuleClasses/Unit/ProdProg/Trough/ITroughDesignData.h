#pragma once
// The trough designs of the vibratory array feeders: seven fixed descriptions of the trough that
// a package names by type number (1 to 7) or model name, each a class of its own with constant
// answers behind this interface. The feeder checks compare a part's size with the design's
// pick-up position range.
#include <cstdint>

inline constexpr int kTroughDesigns = 7;
inline constexpr int kTroughModelNameSize = 6;   // "TRUSA" and its NUL, as IsName compares
inline constexpr int kTroughNameTextSize = 7;    // the name FindTroughNameByType writes

class ITroughDesignData {
public:
    virtual ~ITroughDesignData() = default;
    // 1 when the number is the design's type number, else 0.
    virtual int IsType(std::int16_t type) const = 0;
    // 1 when the first six characters of the text are the design's model name with its NUL
    // (exact comparison), else 0.
    virtual int IsName(const char* name) const = 0;
    virtual const char* GetName() const = 0;
    virtual std::int16_t GetType() const = 0;
    // The pick-up position range (mm) that the part's length (X) and width (Y) must lie in.
    virtual double GetVafPosMaxX() const = 0;
    virtual double GetVafPosMaxY() const = 0;
    virtual double GetVafPosMinX() const = 0;
    virtual double GetVafPosMinY() const = 0;
    // The constant of design operation 5 to 73 (see TroughDesigns.cpp); operation 10 answers its
    // second value for any argument other than 0. 0 for another operation.
    virtual double GetConstant(int operation, std::int32_t argument = 0) const = 0;
};
