#pragma once
// What the message builders need of the check engine: the message string table, the three
// host message entries, the error counters, the context of the lane under check and the switches
// of the build's release profile.
#include <w32/types.h>

namespace msg {

class IMessageHost {
public:
    // Loads text `id` of the message string table into buf (size bytes); an unknown id or a
    // failed load leaves an empty text, a longer text is cut to size - 1 characters. Answers
    // the number of characters.
    virtual int LoadMsgText(unsigned id, char* buf, int size) = 0;

    // Hand one line to the host's error, warning or log-information entry.
    virtual void MsgError(const char* line) = 0;
    virtual void MsgWarning(const char* line) = 0;
    virtual void MsgLogInformation(const char* line) = 0;

    // Subtracts 1 from the module and run error counters: a warning gives back the count that
    // the error entry added for it.
    virtual void UncountWarning() = 0;

    // The lane under check: its side word (0 top, else bottom) and the lane entry's second
    // (model) and third (line) further names; null reads as an empty name.
    virtual WORD LaneSide() const = 0;
    virtual const char* LaneSecondName() const = 0;
    virtual const char* LaneThirdName() const = 0;

    // Whether the third lane (job area 2) has a loaded program.
    virtual bool IsThirdLaneLoaded() const = 0;

    // Whether the build's release profile has the switch of this index (the order of
    // legacy/Release/ProfileSwitches.h): the catalogue's profile:NAME conditions.
    virtual bool HasProfileSwitch(unsigned index) const = 0;

protected:
    ~IMessageHost() = default;
};

}  // namespace msg
