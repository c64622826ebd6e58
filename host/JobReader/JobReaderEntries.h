#pragma once
// The job-reader host entries under their own names and of the types WoxChk.h gives them,
// answered by the job reader (JobReader.h), and WoxJobReaderLoad. WoxHost hands them to the
// checker library; WoxJobReader.so exports them for hosts of any language.
#include <type_traits>

#include "WoxChk.h"

#define WOX_READER_ENTRY(name, type) extern "C" std::remove_pointer_t<type> name;
WOX_READER_ENTRY(JeZibReadSimpleItem, JeZibReadSimpleItemFn)
WOX_READER_ENTRY(JeZibMOpen, JeZibMOpenFn)
WOX_READER_ENTRY(JeZibMClose, JeZibMCloseFn)
WOX_READER_ENTRY(JeZibMFirst, JeZibMMoveFn)
WOX_READER_ENTRY(JeZibMLast, JeZibMMoveFn)
WOX_READER_ENTRY(JeZibMNext, JeZibMMoveFn)
WOX_READER_ENTRY(JeZibMGetRecord, JeZibMGetRecordFn)
WOX_READER_ENTRY(JeZibMGetValue, JeZibMGetValueFn)
WOX_READER_ENTRY(JeZibMGoTo, JeZibMGoToFn)
WOX_READER_ENTRY(JeZibMColumn, JeZibMColumnFn)
WOX_READER_ENTRY(JeZibMColumnValue, JeZibMColumnValueFn)
WOX_READER_ENTRY(JeZibMColumnValues, JeZibMColumnValuesFn)
WOX_READER_ENTRY(JeZibMColumnRecords, JeZibMColumnRecordsFn)
WOX_READER_ENTRY(WoxJobReaderLoad, WoxJobReaderLoadFn)
#undef WOX_READER_ENTRY
