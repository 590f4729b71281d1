#pragma once

#include <QString>
#include <QVariant>

// Reading numbers out of metadata values the forgiving way camera data needs: a text counts
// by the number it starts with, the rest of it is ignored, and no number at all reads as 0.
namespace TextNumber {

// The leading decimal number of a text: white space skipped, optional sign, digits with "."
// as the separator, optional exponent. 0 when the text does not start with a number.
double leadingDouble(const QString& text);

// The leading integer of a text (sign and digits), clamped to the 32-bit range; 0 when none.
int leadingInt(const QString& text);

// True for the kinds a property dictionary uses for numbers (integer, real, boolean).
bool isNumber(const QVariant& value);

// The value as a double: a number by its value, a text by its leading number, else 0.
double toDouble(const QVariant& value);

// The value as a 32-bit integer: a number truncated toward zero (clamped), a text by its
// leading integer, else 0.
int toInt32(const QVariant& value);

// printf-style formatting with the C library's rounding (round half to even on the binary
// value: "%.0f" of 2.5 is "2"), independent of the process locale.
QString format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

} // namespace TextNumber
