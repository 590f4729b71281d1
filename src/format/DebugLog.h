#pragma once

#include <QLoggingCategory>

// The free-text diagnostics ("url = ...", "key----:..."). Off unless enabled with
// QT_LOGGING_RULES="lumivant.debug=true", so the command line's output stays clean.
Q_DECLARE_LOGGING_CATEGORY(lumivantDebug)
