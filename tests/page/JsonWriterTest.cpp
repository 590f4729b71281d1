// JSON written piece by piece into one buffer: texts of every kind, read back the same.
#include "page/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

TEST(JsonWriter, TextsOfEveryKindReadBackTheSame) {
    // The null string is written as a text like the others and reads back empty, which QString
    // treats as equal to null. The control character \x01 has no short escape in JSON, and the
    // emoji takes two UTF-16 units that must stay together.
    const QStringList texts = {
        QString(),
        QStringLiteral("plain ASCII"),
        QStringLiteral("quote \" and backslash \\"),
        QStringLiteral("tab\tnew line\ncontrol\x01"),
        QStringLiteral("ASCII first, then \u00e9 and \u2033"),
        QStringLiteral("\U0001F600 outside the basic plane"),
        QString(5000, QLatin1Char('a')) + QStringLiteral("\u00fc"), // past the first room
    };
    for (const JsonWriter::Layout layout :
         {JsonWriter::Layout::Compact, JsonWriter::Layout::Indented}) {
        JsonWriter writer(layout);
        writer.beginObject();
        writer.key(QLatin1String("texts")).beginArray();
        for (const QString& text : texts)
            writer.value(text);
        writer.endArray();
        // The key goes beyond ASCII as well, so keys need the same encoding care as values.
        writer.key(QStringLiteral("k\u00e9y")).value(qint64(-42));
        writer.endObject();
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(writer.text(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << writer.text().toStdString();
        const QJsonArray read = object.value(QStringLiteral("texts")).toArray();
        // Stops here on a wrong count, since the loop below indexes the array by the positions in
        // texts.
        ASSERT_EQ(read.size(), texts.size());
        for (qsizetype i = 0; i < texts.size(); ++i)
            EXPECT_EQ(read.at(i).toString(), texts.at(i)) << i;
        EXPECT_EQ(object.value(QStringLiteral("k\u00e9y")).toInteger(), -42);
    }
}

// A text handed out stays as it is while the writer goes on.
TEST(JsonWriter, TextTakenStaysWhileWritingGoesOn) {
    JsonWriter writer(JsonWriter::Layout::Compact);
    writer.beginArray().value(qint64(1));
    // Text can be taken in mid-document: the array is still open, so this is "[1" without its
    // bracket.
    const QByteArray taken = writer.text();
    EXPECT_EQ(taken, QByteArray("[1"));
    // The 20000 characters make the buffer grow far beyond what was taken. Writing into storage
    // still shared with the earlier copy would change that copy.
    writer.value(qint64(2)).value(QString(20000, QLatin1Char('z'))).endArray();
    EXPECT_EQ(taken, QByteArray("[1"));
    EXPECT_EQ(writer.text(), QByteArray("[1,2,\"") + QByteArray(20000, 'z') + QByteArray("\"]"));
}

} // namespace
