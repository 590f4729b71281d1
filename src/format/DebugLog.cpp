#include "DebugLog.h"

Q_LOGGING_CATEGORY(lumivantDebug, "lumivant.debug", QtInfoMsg)
