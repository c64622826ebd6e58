// The end of every getter list (a unit's *Getters.def): undefines the entry macros its includer
// defined for the list, so that the next includer defines its own. Deliberately without include
// guard: each list includes it.
#undef WOX_FIELD
#undef WOX_TEXT
#undef WOX_OWN
#undef WOX_PARTNUM
#undef WOX_PARTNUM_TEXT
#undef WOX_FEEDER
#undef WOX_FEEDER_TEXT
#undef WOX_SHAPE
#undef WOX_SHAPE_TEXT
#undef WOX_SHAPE_FIELD
#undef WOX_SHAPE_OWN
#undef WOX_PACKAGE
#undef WOX_PACKAGE_TEXT
#undef WOX_PANEL
#undef WOX_BOARD
#undef WOX_INDEX
#undef WOX_INDEX_TEXT
#undef WOX_FDRID
#undef WOX_FDRID_TEXT
