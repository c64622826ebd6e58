#pragma once
// Small text helpers that the whole checker library uses for names from the job and the host.

#include <string>

// Compares the upper-case forms of a and b character by character: 0 when equal, else the
// difference of the first unequal upper-case characters (a minus b).
int StrCmpNoCase(const char* a, const char* b);

// The same over at most `count` characters, stopping early where both texts end.
int StrNCmpNoCase(const char* a, const char* b, int count);

// The upper-case form that StrCmpNoCase compares: two texts compare equal exactly when their
// forms are the same.
std::string UpperText(const char* text);

// The same form written into `upper` (its earlier text replaced), so that a caller reusing one
// string allocates nothing once it has grown.
void UpperTextInto(const char* text, std::string& upper);

// Removes the leading space characters of `text` in place (tabs stay); answers their number, -1
// for a null text.
int TrimLeadingBlanks(char* text);
