#include "cli/ConsoleOutput.h"
#include "TestApp.h"

#include <QRegularExpression>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using ConsoleOutput::Message;

QStringList placeholders(const QString& text) {
    QStringList found;
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

// Every message, and every reason a file cannot be read, has an English text the same as the
// one built in, and a German one that fills the same placeholders.
TEST(ConsoleOutput, EveryMessageHasItsTextInEachLanguage) {
    ensureTestApp();
    QTranslator english;
    QTranslator german;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/lumivant_en")));
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/lumivant_de")));
    // No table is installed: text() gives the built-in English.
    QList<std::pair<QString, QString>> texts;
    for (int i = 0; i < int(Message::Count); ++i)
        texts.append({ConsoleOutput::key(Message(i)), ConsoleOutput::text(Message(i))});
    for (int i = 1; i < int(ReadError::Count); ++i)
        texts.append({ReadErrors::key(ReadError(i)), ReadErrors::text(ReadError(i))});
    for (const auto& [key, builtIn] : texts) {
        const QByteArray utf8 = key.toUtf8();
        const QString en = english.translate("Localizable", utf8.constData());
        const QString de = german.translate("Localizable", utf8.constData());
        EXPECT_EQ(en, builtIn) << utf8.constData();
        EXPECT_FALSE(de.isEmpty()) << utf8.constData();
        EXPECT_EQ(placeholders(de), placeholders(en)) << utf8.constData();
    }
}

// Placeholders are filled in one pass, with whatever came from outside escaped.
TEST(ConsoleOutput, ArgumentsAreEscapedAndFilledOnce) {
    EXPECT_EQ(ConsoleOutput::text(Message::CannotRead,
                                  {QStringLiteral("%2\x1b[2J\x07.jpg"), QStringLiteral("x\ny")}),
              QStringLiteral("cannot read %2\\x1b[2J\\x07.jpg: x\\x0ay"));
    EXPECT_EQ(ConsoleOutput::line(Message::NoLocation, {QString::fromUtf16(u"a\u202eb")}),
              QStringLiteral("lumivant: a\\u202eb has no location\n"));
}

TEST(ConsoleOutput, JsonReachesTheTerminalWithoutControls) {
    const struct {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {R"({"a": "plain é ✓"})", R"({"a": "plain é ✓"})"},
        // C1 CSI, DEL and the bidi controls.
        {"[\"\xc2\x9b"
         "2J\x7f\"]",
         R"(["\u009b2J\u007f"])"},
        {"[\"a\xe2\x80\xae"
         "b\xe2\x81\xa6\xd8\x9c\"]",
         R"(["a\u202eb\u2066\u061c"])"},
        // A pair stays, a lone surrogate becomes U+FFFD, an escaped backslash is no escape.
        {R"(["\ud83d\ude00"])", R"(["\ud83d\ude00"])"},
        {R"(["\ud800x", "\udc00", "\ud800"])", "[\"\xef\xbf\xbdx\", \"\xef\xbf\xbd\", "
                                               "\"\xef\xbf\xbd\"]"},
        {R"(["\\ud800"])", R"(["\\ud800"])"},
        // A four-byte character is copied whole.
        {"[\"\xf0\x9f\x98\x80\"]", "[\"\xf0\x9f\x98\x80\"]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConsoleOutput::terminalSafeJson(c.in), c.out) << c.in.constData();
}

} // namespace
