// The design table: the constants of the design operations 5 to 73 by type number (1 TRUSA,
// 2 TRUMA, 3 TRUMB, 4 TRULA, 5 TRULB, 6 TRUXA, 7 TRUXB). Operations 13 to 16 are the pick-up
// position range (max X, max Y, min X, min Y, mm); no check reads the others by name. The kind
// column tells the width the machine answers the value in: d double, l 32-bit, b 8-bit.
#include "ModuleClasses/Unit/ProdProg/Trough/TroughDesigns.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

#include <cstring>

namespace {

// One operation's row; value is indexed by type number minus 1, so value[3] belongs to TRULA. A
// double holds 32-bit and 8-bit integers exactly, so one array type serves the three kinds. In
// rows 13 to 16 each type's minimum is the previous type's maximum: TRUSA ends at X 0.29 and Y
// 0.17, where TRUMA begins. A change to one limit therefore opens a gap or an overlap unless the
// neighbour's limit changes too.
struct Constant {
    int operation;
    char kind;
    double value[kTroughDesigns];
};

// clang-format off
constexpr Constant kConstants[] = {
    {5,  'd', {-3.965, -4.02, -3.85, -4.0, -3.735, -3.825, -3.675}},
    {6,  'd', {3.915, 3.915, 4.065, 3.85, 4.025, 3.375, 3.75}},
    {7,  'd', {-0.305, -0.335, -0.35, -0.4, -0.415, -0.425, -0.525}},
    {8,  'd', {0.61, 0.67, 0.7, 0.8, 0.83, 0.85, 1.05}},
    {9,  'd', {0.81, 0.87, 0.9, 1.1, 1.15, 1.35, 1.5}},
    {10, 'l', {14, 13, 12, 11, 10, 10, 8}},  // argument 0; any other argument: kOperation10
    {11, 'l', {10, 10, 10, 8, 8, 6, 6}},
    {12, 'l', {90, 90, 90, 90, 90, 90, 90}},
    {13, 'd', {0.29, 0.47, 0.5, 0.7, 0.75, 1.1, 1.25}},
    {14, 'd', {0.17, 0.27, 0.3, 0.4, 0.45, 0.6, 0.8}},
    {15, 'd', {0.01, 0.29, 0.47, 0.5, 0.7, 0.75, 1.1}},
    {16, 'd', {0.01, 0.17, 0.27, 0.3, 0.4, 0.45, 0.6}},
    {17, 'l', {90, 13, 13, 13, 13, 48, 42}},
    {18, 'b', {0, 3, 3, 3, 3, 3, 3}},
    {19, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {20, 'l', {0, 80, 80, 200, 200, 350, 350}},
    {21, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {22, 'l', {0, 80, 80, 200, 200, 350, 350}},
    {23, 'b', {0, 0, 0, 0, 0, 0, 0}},
    {24, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {25, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {26, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {27, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {28, 'b', {0, 1, 1, 1, 1, 1, 1}},
    {29, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {30, 'l', {0, 80, 80, 200, 200, 350, 350}},
    {31, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {32, 'l', {0, 80, 80, 200, 200, 350, 350}},
    {33, 'b', {0, 0, 0, 0, 0, 0, 0}},
    {34, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {35, 'b', {60, 70, 70, 80, 80, 100, 100}},
    {36, 'l', {600, 300, 300, 600, 600, 700, 700}},
    {37, 'b', {0, 35, 35, 0, 0, 0, 0}},
    {38, 'l', {0, 300, 300, 0, 0, 0, 0}},
    {39, 'b', {0, 0, 0, 0, 0, 0, 0}},
    {40, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {41, 'b', {50, 45, 45, 50, 50, 60, 60}},
    {42, 'l', {200, 300, 300, 300, 300, 200, 200}},
    {43, 'b', {30, 27, 27, 30, 30, 40, 40}},
    {44, 'l', {1600, 300, 300, 300, 300, 300, 300}},
    {45, 'b', {0, 0, 0, 0, 0, 0, 0}},
    {46, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {47, 'b', {0, 0, 0, 0, 0, 0, 0}},
    {48, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {49, 'b', {0, 0, 0, 0, 0, 0, 0}},
    {50, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {51, 'b', {0, 0, 0, 0, 0, 0, 0}},
    {52, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {53, 'b', {50, 45, 45, 50, 50, 60, 60}},
    {54, 'l', {200, 300, 300, 300, 300, 200, 200}},
    {55, 'b', {30, 27, 27, 30, 30, 40, 40}},
    {56, 'l', {1600, 300, 300, 300, 300, 300, 300}},
    {57, 'b', {0, 0, 0, 0, 0, 0, 0}},
    {58, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {59, 'b', {70, 80, 80, 85, 85, 100, 100}},
    {60, 'l', {600, 300, 300, 600, 600, 700, 700}},
    {61, 'b', {0, 40, 40, 0, 0, 0, 0}},
    {62, 'l', {0, 300, 300, 0, 0, 0, 0}},
    {63, 'b', {0, 0, 0, 0, 0, 0, 0}},
    {64, 'l', {0, 0, 0, 0, 0, 0, 0}},
    {65, 'b', {50, 45, 45, 50, 50, 60, 60}},
    {66, 'l', {200, 300, 300, 300, 300, 200, 200}},
    {67, 'b', {30, 27, 27, 30, 30, 40, 40}},
    {68, 'l', {1000, 300, 300, 300, 300, 300, 300}},
    {69, 'd', {15.0, 15.0, 15.0, 12.0, 12.0, 12.0, 12.0}},
    {70, 'l', {2, 2, 2, 2, 2, 2, 2}},
    {71, 'l', {2, 2, 2, 2, 2, 2, 2}},
    {72, 'd', {0.6, 0.93, 0.93, 1.16, 1.16, 1.56, 1.56}},
    {73, 'd', {0.4, 0.63, 0.63, 0.86, 0.86, 1.06, 1.06}},
};
// clang-format on
constexpr double kOperation10[kTroughDesigns] = {15, 14, 13, 12, 11, 11, 9};
// Same order as the value columns, since both are indexed by Type - 1. Each name has five
// characters, so its NUL is the sixth that IsName compares.
constexpr const char* kModelNames[kTroughDesigns] = {"TRUSA", "TRUMA", "TRUMB", "TRULA", "TRULB", "TRUXA", "TRUXB"};

}  // namespace

template <int Type>
int TTroughDesignData<Type>::IsType(std::int16_t type) const {
    // Type is fixed at compile time, so the TRULA class answers 1 for 4 and 0 for any other
    // number.
    return type == Type ? 1 : 0;
}

template <int Type>
int TTroughDesignData<Type>::IsName(const char* name) const {
    // Comparing the NUL as well makes this a whole-name match: "TRUSA" fits type 1, but "TRUSAB"
    // differs at the sixth character and "trusa" at the first. A shorter text ends the comparison
    // at its own NUL, and a null pointer answers 0.
    return name != nullptr && std::strncmp(name, kModelNames[Type - 1], kTroughModelNameSize) == 0 ? 1 : 0;
}

template <int Type>
const char* TTroughDesignData<Type>::GetName() const {
    // Points into constant storage that lasts as long as the program; the caller must not free it.
    return kModelNames[Type - 1];
}

// Searches the table for the operation and picks the column of this type; the four GetVafPos
// methods come through here with operations 13 to 16. For TRULA, operation 13 gives 0.7.
template <int Type>
double TTroughDesignData<Type>::GetConstant(int operation, std::int32_t argument) const {
    // Must come before the search, which would find row 10 and answer its argument-0 value. For
    // type 4, argument 0 gives 11 from the row and argument 1 gives 12 from here.
    if (operation == 10 && argument != 0) return kOperation10[Type - 1];
    for (const Constant& c : kConstants)
        if (c.operation == operation) return c.value[Type - 1];
    // Many rows hold 0 as well, such as 19, so a 0 does not tell the caller whether the operation
    // exists.
    return 0;
}

// The template's members are defined only in this source file, so each type is instantiated
// explicitly here for other files to link against. The macro has to follow those definitions,
// because an explicit instantiation covers only members already defined. #Class turns the class
// name into the text passed to the object pool.
#define WOX_TROUGH_DESIGN(Class, Type)                                           \
    template class TTroughDesignData<Type>;                                      \
    Class* Class::GetInstance() { return UnitInstances<Class, 1>::Get(0, #Class); }
// The numbers must cover the same types as the class list in TroughDesigns.h; a type left out here
// would have no member definitions to link.
WOX_TROUGH_DESIGN(CTroughDesignDataTRUSA, 1)
WOX_TROUGH_DESIGN(CTroughDesignDataTRUMA, 2)
WOX_TROUGH_DESIGN(CTroughDesignDataTRUMB, 3)
WOX_TROUGH_DESIGN(CTroughDesignDataTRULA, 4)
WOX_TROUGH_DESIGN(CTroughDesignDataTRULB, 5)
WOX_TROUGH_DESIGN(CTroughDesignDataTRUXA, 6)
WOX_TROUGH_DESIGN(CTroughDesignDataTRUXB, 7)
#undef WOX_TROUGH_DESIGN
