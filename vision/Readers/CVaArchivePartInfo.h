#pragma once
// The generic part-shape reader: the sections under the prefix "GENERIC". Besides the base's
// items it reads the body image and the special leads and elements of a shape.
#include "Readers/BVaArchivePartInfo.h"

class CVaArchivePartInfo : public BVaArchivePartInfo {
public:
    // Reads the shape's block and makes the data handle; result 1 for a usable reader, 0 when
    // opening the sections failed.
    CVaArchivePartInfo(const char* shapeName, std::int32_t jobHandle, ERROR_INFO* status, std::int32_t* result);
    // On a data handle made elsewhere, which the reader leaves open.
    CVaArchivePartInfo(const char* shapeName, std::int32_t jobHandle, std::int32_t blockHandle,
                       std::int32_t dataHandle, ERROR_INFO* status, std::int32_t* result);

    std::int32_t GetBodyImageNum(std::uint32_t* count, ERROR_INFO* status) override;
    // The line of the wanted camera type (w 0 or 9: also the other of the pair, until a line of
    // exactly w follows) into the record; 1 when one was taken.
    std::int32_t GetBodyImageInfo(VaBodyImageRecord* record, std::uint32_t count, std::int32_t wanted,
                                  ERROR_INFO* status) override;
    std::int32_t GetSpecialLeadNum(std::uint32_t* count, ERROR_INFO* status) override;
    // The accepted lines fill the records in order; the count becomes their number; 1 when any.
    std::int32_t GetSpecialLeadInfo(VaSpecialLeadRecord* records, std::uint32_t* count, std::int32_t wanted,
                                    ERROR_INFO* status) override;
    std::int32_t GetSpecialElementNum(std::uint32_t* count, ERROR_INFO* status) override;
    std::int32_t GetSpecialElementInfo(VaSpecialElementRecord* records, std::uint32_t* count, std::int32_t wanted,
                                       ERROR_INFO* status) override;

    static constexpr const char* kPrefix = "GENERIC";

private:
    template <class R, class Parse>
    std::int32_t ReadSpecialLines(std::int16_t item, int list, char* line, std::size_t lineSize, R* records,
                                  std::uint32_t* count, Parse parse, ERROR_INFO* status);
};
