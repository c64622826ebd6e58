#pragma once
// The application start: the platform start, every module's initialisation in a fixed order and
// the ten application tasks. Runs once per process on the main thread; nothing of it is undone.
// The first failing initialisation prints its message on the console ("COMAPI_Init ERROR!!", ...)
// and ends the start with 0, leaving what was started running.
int INIT_AP();

inline constexpr int kApTaskPriority = 98;
