#pragma once
// Display names of machine settings in check-result messages: fixed texts, the same in every
// language. Each formatter writes a zero-terminated text into the caller's buffer (cut to size;
// DISPLAY_NAME_MAX holds every text).
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t DISPLAY_NAME_MAX = 32;

void GetModuleTypeName(std::uint16_t kind, std::uint16_t revision, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetModuleKindName(std::uint16_t kind, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetStageTypeName(std::uint16_t type, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetTraySizeName(std::uint16_t tray, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetHeadTypeName(std::uint16_t type, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetToolTypeName(std::uint16_t type, char* buf, std::size_t size = DISPLAY_NAME_MAX);
// The head's text; for head types 20 and 25 followed by the tool's text in parentheses.
void GetHeadTypeNameWithTool(std::uint16_t head, std::uint16_t tool, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetCameraTypeName(std::int16_t type, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetCameraPosName(std::uint16_t pos, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetYesNoName(std::int32_t flag, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetConveyorTypeName(std::uint16_t type, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetSpeedName(std::uint16_t speed, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetCoplanaritySensorName(std::int32_t sensor, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetNozzleTypeName(std::uint16_t type, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetTvrStandName(std::uint16_t stand, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetHeadOperationTypeName(std::int16_t type, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetVacuumBreakPressureControlName(std::int16_t control, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetVacuumBreakPressureModeName(std::int16_t mode, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetSideBarcodeReaderName(std::int16_t reader, char* buf, std::size_t size = DISPLAY_NAME_MAX);
void GetSidePositionName(std::int16_t position, char* buf, std::size_t size = DISPLAY_NAME_MAX);
