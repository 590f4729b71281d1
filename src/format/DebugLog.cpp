/*
 * Defines the category with info as its lowest enabled level, which keeps debug messages off by
 * default.
 */
#include "format/DebugLog.h"

Q_LOGGING_CATEGORY(lumivantDebug, "lumivant.debug", QtInfoMsg)
