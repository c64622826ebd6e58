/*
 * Answers the message builder by passing its calls on: texts and output lines go to the engine's
 * interface object, lane details come from the engine's run context, and the rest from the program
 * services and the profile. The interface object is fetched anew for each line and may be absent,
 * in which case the line is dropped. The lane answers follow whatever the run context holds at the
 * time of the call.
 */
#include "Engine/EngineMessageHost.h"

#include "Engine/CDataCheckEngine.h"
#include "Engine/ProgramServices.h"
#include "Interface/BDataCheckIF.h"
#include "legacy/Release/ReleaseProfile.h"

int EngineMessageHost::LoadMsgText(unsigned id, char* buf, int size) {
    if (const BDataCheckIF* dataCheckIF = engine_.DataCheckIF()) return dataCheckIF->LoadMsgText(id, buf, size);
    // Without an interface the caller still gets a terminated empty text, provided the buffer has
    // room for one byte.
    if (buf != nullptr && size > 0) buf[0] = '\0';
    return 0;
}

void EngineMessageHost::MsgError(const char* line) {
    if (const BDataCheckIF* dataCheckIF = engine_.DataCheckIF()) dataCheckIF->MsgError(0, line);
}

void EngineMessageHost::MsgWarning(const char* line) {
    if (const BDataCheckIF* dataCheckIF = engine_.DataCheckIF()) dataCheckIF->MsgWarning(0, line);
}

void EngineMessageHost::MsgLogInformation(const char* line) {
    if (const BDataCheckIF* dataCheckIF = engine_.DataCheckIF()) dataCheckIF->MsgLogInformation(0, line);
}

void EngineMessageHost::UncountWarning() { engine_.UncountWarning(); }

WORD EngineMessageHost::LaneSide() const { return static_cast<WORD>(engine_.RunContext().side); }

// The lane entry's further names: name3 (opened with the second-name flag), name4, name5.
const char* EngineMessageHost::LaneSecondName() const { return engine_.RunContext().name4; }
const char* EngineMessageHost::LaneThirdName() const { return engine_.RunContext().name5; }

bool EngineMessageHost::IsThirdLaneLoaded() const { return ProgramServices().IsProgLoaded(2) == 1; }

bool EngineMessageHost::HasProfileSwitch(unsigned index) const { return wox::Profile().Switch(index); }
