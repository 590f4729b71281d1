/*
 * Tests the share sheet by itself and then through the window that opens it. ShareSheetTest makes
 * sheets directly and checks clipboard and drag data, commands, buttons and messages;
 * ShareFlowTest opens an ActionViewController on files and follows a share to its sheet. Much of
 * the work ends after the call that starts it, so the tests wait with spinUntil for a state such
 * as isReady or isPrivacyChecked before they read a result. The tests of stripped copies also read
 * the copy back from disk.
 */
#include "WidgetTestApp.h"

#include "ImageFixtures.h"
#include "StripChecks.h"
#include "app/ActionViewController.h"
#include "app/ShareSheet.h"
#include "format/Localizer.h"
#include "input/FileItemProvider.h"
#include "share/ShareText.h"
#include "share/StripJob.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

using namespace StripChecks;

const QString kSamples = QStringLiteral(LUMIVANT_SAMPLES);
// Given to the sheet directly in one test and to the window as storePageLink in the others, so the
// expected text can be had from ShareText::text(kLink).
const QString kLink = QStringLiteral("https://example.org/lumivant");

class ShareSheetTest : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApp(); }
};

TEST_F(ShareSheetTest, ClipboardGetsTheFileForFileManagersThePictureAndThePath) {
    const QUrl photo = QUrl::fromLocalFile(kSamples + "/alpine-lake.jpg");
    // The text goes in beside the file so that the checks below can show it stays off the
    // clipboard.
    ShareSheet sheet({photo, ShareText::text(kLink)}, false);
    ASSERT_TRUE(spinUntil([&sheet] { return sheet.isReady(); }));
    // Without this, URLs left on the clipboard from before would end the wait below at once, and
    // the checks would read old data.
    QGuiApplication::clipboard()->clear();
    sheet.copyToClipboard();
    // The picture is decoded off the GUI thread; the clipboard is set once it is.
    ASSERT_TRUE(spinUntil([] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasUrls();
    }));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->urls(), QList<QUrl>{photo});
    // The form GNOME's file manager pastes from: the action on the first line, then the encoded
    // URL.
    EXPECT_EQ(data->data(QStringLiteral("x-special/gnome-copied-files")),
              "copy\n" + photo.toEncoded());
    // Pasted as text, the file is its path (never the share text).
    EXPECT_EQ(data->text(), photo.toLocalFile());
    ASSERT_TRUE(data->hasImage());
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    // QImageReader takes the size from the file without decoding it, so this shows that the
    // clipboard holds the picture at full size and not a thumbnail.
    EXPECT_EQ(picture.size(), QImageReader(photo.toLocalFile()).size());

    // A movie goes as a file only; a drag carries the file alone.
    const QUrl movie = QUrl::fromLocalFile(kSamples + "/lake-evening.mov");
    ShareSheet movieSheet({movie}, false);
    // The test takes ownership of the data here and of the drag data below; neither is handed to a
    // clipboard or a drag, which would otherwise own it.
    std::unique_ptr<QMimeData> clip(movieSheet.clipboardMimeData());
    EXPECT_EQ(clip->urls(), QList<QUrl>{movie});
    EXPECT_FALSE(clip->hasImage());
    EXPECT_EQ(clip->text(), movie.toLocalFile());
    std::unique_ptr<QMimeData> drag(sheet.dragMimeData());
    // The whole list of formats is compared, so a text or an image added to the drag would fail
    // here.
    EXPECT_EQ(drag->formats(), QStringList({QStringLiteral("text/uri-list")}));
    EXPECT_EQ(drag->urls(), QList<QUrl>{photo});
}

TEST_F(ShareSheetTest, CommandsItWouldRun) {
    // Space, dollar sign, semicolon and quotes all mean something to a shell. The arguments go as
    // a list with no shell between, so the path must come out exactly as it went in, without
    // quoting or escapes.
    const QString path = QStringLiteral("/home/ann/Holiday $HOME; 'x'.jpg");
    const auto email = ShareSheet::emailCommand(path, QStringLiteral("Shared with Lumivant"));
    EXPECT_EQ(email.program, QStringLiteral("xdg-email"));
    EXPECT_EQ(email.arguments,
              QStringList({QStringLiteral("--subject"), QStringLiteral("Holiday $HOME; 'x'.jpg"),
                           QStringLiteral("--body"), QStringLiteral("Shared with Lumivant"),
                           QStringLiteral("--attach"), path}));
    // An empty body drops the option itself; it is not passed with an empty value.
    EXPECT_EQ(ShareSheet::emailCommand(path, {}).arguments.count(QStringLiteral("--body")), 0);

    // The message is only built and looked at, not sent, so this needs neither a session bus nor a
    // file manager.
    const QDBusMessage show = ShareSheet::showItemsMessage(path);
    EXPECT_EQ(show.service(), QStringLiteral("org.freedesktop.FileManager1"));
    EXPECT_EQ(show.path(), QStringLiteral("/org/freedesktop/FileManager1"));
    EXPECT_EQ(show.interface(), QStringLiteral("org.freedesktop.FileManager1"));
    EXPECT_EQ(show.member(), QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id. The list must hold a fully encoded file
    // URI, where a space is %20, and not a plain path.
    ASSERT_EQ(show.arguments().size(), 2);
    EXPECT_EQ(show.arguments().at(0).toStringList(),
              QStringList({QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}));
}

TEST_F(ShareSheetTest, OffersEveryActionForAFileAndNoneWithoutOne) {
    ShareSheet sheet({QUrl::fromLocalFile(kSamples + "/alpine-lake.jpg")}, true);
    // It shows at once, and offers what it may do once it knows the file.
    for (auto* button : sheet.findChildren<QPushButton*>()) {
        // Buttons without an object name are passed over here and in the loops below; the named
        // ones are the actions under test.
        if (!button->objectName().isEmpty()) {
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        }
    }
    ASSERT_TRUE(spinUntil([&sheet] { return sheet.isReady(); }));
    QStringList offered;
    for (auto* button : sheet.findChildren<QPushButton*>()) {
        if (!button->objectName().isEmpty() && button->isEnabled())
            offered.append(button->objectName());
    }
    offered.removeAll(QStringLiteral("SendByEmail")); // only where xdg-email is installed
    // The order counts too: it is the order in which findChildren returns the buttons.
    EXPECT_EQ(offered, QStringList({QStringLiteral("CopyFile"), QStringLiteral("SaveCopy"),
                                    QStringLiteral("OpenWith"), QStringLiteral("ShowInFolder")}));
    auto* openWith = sheet.findChild<QPushButton*>(QStringLiteral("OpenWith"));
    ASSERT_NE(openWith->menu(), nullptr);
    // Only the first entry is checked, as the applications after it depend on the machine.
    EXPECT_EQ(openWith->menu()->actions().first()->text(),
              Localizer::text(QStringLiteral("DefaultApplication")));

    ShareSheet empty(QVariantList{}, true);
    // With no file there is nothing to find out, so the sheet is ready without a wait, and its
    // actions stay off for good.
    EXPECT_TRUE(empty.isReady());
    for (auto* button : empty.findChildren<QPushButton*>()) {
        if (!button->objectName().isEmpty()) {
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        }
    }
}

// Points PATH and the XDG data and configuration folders at an empty folder while it lives:
// no helper program and no desktop entry is found, as on a system without them.
class WithoutHelpers {
public:
    // The environment belongs to the whole process, so this affects whatever looks for a program
    // or a desktop entry while the object lives.
    WithoutHelpers() {
        for (const char* name :
             {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
            // Whether the variable was set is kept apart from its value, because qgetenv returns
            // an empty array both for an unset variable and for an empty one.
            m_saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            // Pointing at an empty folder does more than unsetting would: without XDG_DATA_DIRS,
            // for example, lookups fall back to the system's share folders and would find the
            // installed applications.
            qputenv(name, QFile::encodeName(m_empty.path()));
        }
    }
    // Members are destroyed after this body has run, so the empty folder is still there until no
    // variable names it.
    ~WithoutHelpers() {
        for (const auto& [name, set, value] : m_saved) {
            if (set)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }

private:
    QTemporaryDir m_empty;
    // Holds bare pointers to the names; they are string literals, which last as long as the
    // program.
    QList<std::tuple<const char*, bool, QByteArray>> m_saved;
};

// Whatever the sheet could not start, it says so in a message over itself.
TEST_F(ShareSheetTest, SaysWhenNoApplicationCanDoIt) {
    // Declared before the sheets, so it is in force when they are made and outlives them.
    const WithoutHelpers none;
    // Waits for the message box, returns its text and removes it. EXPECT is used because ASSERT
    // needs a function returning void; with no box the empty string then fails the comparison in
    // the loop.
    const auto message = [](ShareSheet& sheet) {
        EXPECT_TRUE(spinUntil([&sheet] { return sheet.findChild<QMessageBox*>() != nullptr; }));
        auto* box = sheet.findChild<QMessageBox*>();
        if (!box)
            return QString();
        const QString text = box->text();
        // The box belongs to the sheet, and deleting it also takes it out of the sheet's children.
        // The text was copied before.
        delete box;
        return text;
    };
    const struct {
        const char* what;
        std::function<void(ShareSheet&)> act;
        QString says;
    } cases[] = {
        {"show in folder",
         [](ShareSheet& sheet) {
             auto* button = sheet.findChild<QPushButton*>(QStringLiteral("ShowInFolder"));
             EXPECT_TRUE(button->isEnabled());
             button->click();
         },
         QStringLiteral("No application to show folders is installed")},
        {"send by e-mail",
         [](ShareSheet& sheet) {
             auto* button = sheet.findChild<QPushButton*>(QStringLiteral("SendByEmail"));
             EXPECT_TRUE(button->isEnabled()) << "offered, to say why it cannot be done";
             button->click();
         },
         QStringLiteral("No e-mail application is installed")},
        {"open with the default application",
         [](ShareSheet& sheet) { sheet.openWithDefaultApplication(); },
         Localizer::text(QStringLiteral("NoApplication"))},
        {"open with an application whose program is gone",
         [](ShareSheet& sheet) {
             // The command line has a field code, %f, for the file, but the expected message names
             // the program alone.
             sheet.openWith({QStringLiteral("viewer.desktop"),
                             QStringLiteral("Viewer"),
                             {},
                             QStringLiteral("lumivant-gone-viewer %f"),
                             {}});
         },
         QStringLiteral("lumivant-gone-viewer could not be started.")},
    };
    // An empty PATH does not hide a file manager already running on the session bus. The
    // connection is tested first because interface() returns null without one.
    const bool fileManagerOnBus = QDBusConnection::sessionBus().isConnected() &&
                                  QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                      QStringLiteral("org.freedesktop.FileManager1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared as Latin-1 strings: == on the two const char pointers would compare addresses,
        // not text.
        if (fileManagerOnBus && QLatin1String(c.what) == QLatin1String("show in folder"))
            continue; // a running file manager shows it
        // A new sheet for each case, so that no message from the case before can be found.
        ShareSheet sheet({QUrl::fromLocalFile(kSamples + "/alpine-lake.jpg")}, false);
        ASSERT_TRUE(spinUntil([&sheet] { return sheet.isReady(); }));
        c.act(sheet);
        EXPECT_EQ(message(sheet), c.says);
    }
}

// Before a share with metadata the sheet says what the file gives away and offers a copy
// without; a file that gives nothing away is said to, without the offer.
TEST_F(ShareSheetTest, SaysWhatTheFileGivesAwayAndOffersACopyWithout) {
    QTemporaryDir dir;
    const QString photo = ImageFixtures::convert(
        dir, QStringLiteral("photo.jpg"),
        {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:gray")});
    const QString clean = ImageFixtures::convert(
        dir, QStringLiteral("clean.jpg"),
        {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:gray")});
    // Both photos are made alike, and only this one gets tags. The camera's make and serial number
    // should be listed under Device, the owner's name under Person.
    ASSERT_TRUE(ImageFixtures::exiftoolWrite(photo, {QStringLiteral("-Make=Lumen"),
                                                     QStringLiteral("-SerialNumber=LP11-0042"),
                                                     QStringLiteral("-OwnerName=Ann")}));

    ShareSheet sheet({QUrl::fromLocalFile(photo)}, false);
    int offered = 0;
    QObject::connect(&sheet, &ShareSheet::shareWithoutMetadataRequested, [&offered] { ++offered; });
    // A sheet made directly has to be told to check; the sheets the window opens further down are
    // waited for without this call.
    sheet.checkPrivacy();
    ASSERT_TRUE(spinUntil([&sheet] { return sheet.isPrivacyChecked(); }));
    // The make appears with its value, but serial number and owner are only named: neither
    // LP11-0042 nor Ann may show up in the text.
    EXPECT_EQ(sheet.privacyText(),
              QStringLiteral("This file gives away:\n"
                             "\u2022 Device: camera (Lumen), camera serial number\n"
                             "\u2022 Person: owner name"));
    auto* button = sheet.findChild<QPushButton*>(QStringLiteral("ShareImageNoExif"));
    ASSERT_NE(button, nullptr);
    // The sheet is never shown in this test, so isVisible would be false for any child.
    // isVisibleTo asks whether the button would be seen if the sheet were.
    EXPECT_TRUE(button->isVisibleTo(&sheet));
    // The click must send the request exactly once; the test connects only a counter to it, so no
    // copy is expected here.
    button->click();
    EXPECT_EQ(offered, 1);

    ShareSheet cleanSheet({QUrl::fromLocalFile(clean)}, false);
    cleanSheet.checkPrivacy();
    ASSERT_TRUE(spinUntil([&cleanSheet] { return cleanSheet.isPrivacyChecked(); }));
    EXPECT_EQ(cleanSheet.privacyText(), QStringLiteral("Nothing found that gives you away"));
    EXPECT_FALSE(cleanSheet.findChild<QPushButton*>(QStringLiteral("ShareImageNoExif"))
                     ->isVisibleTo(&cleanSheet));

    // A file that cannot be read is not said to give nothing away.
    const QString broken = writeFile(dir.filePath(QStringLiteral("broken.jpg")), "not a photo");
    ShareSheet brokenSheet({QUrl::fromLocalFile(broken)}, false);
    brokenSheet.checkPrivacy();
    ASSERT_TRUE(spinUntil([&brokenSheet] { return brokenSheet.isPrivacyChecked(); }));
    // Only the start is compared; the reason that follows is left open and printed if the check
    // fails.
    EXPECT_TRUE(brokenSheet.privacyText().startsWith(
        QLatin1String("What the file gives away could not be read: ")))
        << brokenSheet.privacyText().toStdString();
}

// The window's share menu and its flows.
class ShareFlowTest : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApp(); }

    // Opens a window with one item per file and returns it once loading has ended, so a test can
    // share straight away. The caller owns the window, and its sheets and menus are looked up
    // while it lives.
    std::unique_ptr<ActionViewController> open(const QStringList& files) {
        QList<InputItem> items;
        for (const QString& file : files) {
            InputItem item;
            item.attachments.append(std::make_shared<FileItemProvider>(QUrl::fromLocalFile(file)));
            items.append(item);
        }
        ActionViewController::Options options;
        options.appGroupSuite = QStringLiteral("lumivant-share-test");
        options.presentPlayer = false;
        options.storePageLink = kLink;
        auto window = std::make_unique<ActionViewController>(items, options);
        window->resize(420, 900);
        window->show();
        // The function returns a value, so the wait is checked with EXPECT; a window that never
        // finishes loading fails here and is still returned.
        ActionViewController* raw = window.get();
        EXPECT_TRUE(spinUntil([raw] { return !raw->isLoading(); }));
        return window;
    }
};

TEST_F(ShareFlowTest, MenuOffersTheEntriesInOrder) {
    auto window = open({kSamples + "/alpine-lake.jpg"});
    window->shareAction();
    auto* menu = window->findChild<QMenu*>();
    // Found right after the call, so shareAction must return while the menu is open and not block
    // until an entry is chosen.
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            entries.append(action->objectName());
    }
    EXPECT_EQ(entries,
              QStringList({QStringLiteral("ShareImageExif"), QStringLiteral("ShareImageNoExif"),
                           QStringLiteral("ShareWithoutLocation"), QStringLiteral("CopyEXIF"),
                           QStringLiteral("Cancel")}));
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("ShareWithoutLocation"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("ShareImageNoExif"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    menu->close();
}

TEST_F(ShareFlowTest, UnchangedShareHandsOnTheCurrentFileAndTheText) {
    const QStringList files = {kSamples + "/city-dusk.jpg", kSamples + "/alpine-lake.jpg",
                               kSamples + "/lake-evening.mov"};
    auto window = open(files);
    // The middle one of three files, so a share that always took the first or the last would fail.
    window->turnToPage(1, false);
    ASSERT_EQ(window->currentIndex(), 1u);
    window->shareWithMetaData(true);
    // No wait is needed: a share with metadata uses the file itself, and the sheet is there when
    // the call returns.
    ASSERT_NE(window->shareSheet(), nullptr);
    EXPECT_EQ(window->shareSheet()->fileURL(), QUrl::fromLocalFile(files.at(1)));
    EXPECT_EQ(window->shareSheet()->shareText(), ShareText::text(kLink));
    EXPECT_FALSE(window->shareSheet()->withoutMetadata());
}

TEST_F(ShareFlowTest, StrippedShareHandsOnAPrivateCopyOfPhotoAndMovie) {
    for (const QString& file : {kSamples + "/alpine-lake.jpg", kSamples + "/lake-evening.mov"}) {
        SCOPED_TRACE(file.toStdString());
        // Taken before the share and compared after it, to show that making the copy leaves the
        // original's bytes alone.
        const QByteArray before = sha256(file);
        auto window = open({file});
        window->shareWithMetaData(false);
        // Here the copy has to be made first, so the sheet appears some time after the call.
        ASSERT_TRUE(spinUntil([&window] { return window->shareSheet() != nullptr; }));
        const ShareSheet* sheet = window->shareSheet();
        EXPECT_TRUE(sheet->withoutMetadata());
        EXPECT_EQ(sheet->shareText(), ShareText::text(kLink));
        const QString copy = sheet->fileURL().toLocalFile();
        // The copy keeps the file's name, which the receiver will see, and so has to lie in
        // another folder.
        EXPECT_EQ(QFileInfo(copy).fileName(), QFileInfo(file).fileName());
        EXPECT_NE(QFileInfo(copy).absolutePath(), QFileInfo(file).absolutePath());
        // The bits that let group and others list or enter the folder. Mode 0700 leaves nothing
        // under this mask, while 0755 would leave 0055 and fail.
        const auto others = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        EXPECT_EQ(QFileInfo(QFileInfo(copy).absolutePath()).permissions() & others,
                  QFileDevice::Permissions())
            << "nobody else can enter its folder";
        const QJsonObject tags = exiftoolAll(copy);
        EXPECT_FALSE(hasTag(tags, QStringLiteral("GPS")) || hasTag(tags, QStringLiteral("Make")));
        EXPECT_EQ(findings(copy).toStdString(), "");
        EXPECT_EQ(sha256(file), before);

        // The sheet says what the copy, read back, no longer gives away.
        ASSERT_TRUE(spinUntil([sheet] { return sheet->isPrivacyChecked(); }));
        EXPECT_TRUE(sheet->findings().isEmpty());
        const QList<PrivacyFinding> removed = sheet->originalFindings();
        // The wording depends on what the original gave away, so the expected text is built from
        // the sheet's own list; the same check then serves both photo and movie.
        EXPECT_EQ(sheet->privacyText(),
                  removed.isEmpty()
                      ? QStringLiteral("The copy carries nothing that gives you away.")
                      : QStringLiteral("Removed: %1. The copy carries none of these.")
                            .arg(PrivacySummary::list(removed)));
    }
}

// "Share without metadata" on the sheet of a share with metadata makes the copy and opens
// its sheet in place of the first.
TEST_F(ShareFlowTest, SheetOffersTheShareWithoutMetadata) {
    auto window = open({kSamples + "/alpine-lake.jpg"});
    window->shareWithMetaData(true);
    ShareSheet* first = window->shareSheet();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(spinUntil([first] { return first->isPrivacyChecked(); }));
    // The text is compared up to the bracket only, so the place named inside it may be anything.
    EXPECT_TRUE(first->privacyText().contains(QLatin1String("Place: place (")))
        << first->privacyText().toStdString();
    first->findChild<QPushButton*>(QStringLiteral("ShareImageNoExif"))->click();
    // The first sheet may still be the current one after the click; withoutMetadata tells the new
    // sheet from it. The pointer to the first sheet is not used from here on.
    ASSERT_TRUE(spinUntil([&window] {
        return window->shareSheet() && window->shareSheet()->withoutMetadata() &&
               window->shareSheet()->isPrivacyChecked();
    }));
    EXPECT_TRUE(window->shareSheet()->privacyText().startsWith(QLatin1String("Removed: place (")))
        << window->shareSheet()->privacyText().toStdString();
}

// "Share without location" on the sheet makes a copy that keeps the rest: the sheet of the
// copy, read back, says what went and what stayed.
TEST_F(ShareFlowTest, SheetOffersTheShareWithoutLocation) {
    const QString file = kSamples + "/alpine-lake.jpg";
    auto window = open({file});
    window->shareWithMetaData(true);
    ShareSheet* first = window->shareSheet();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(spinUntil([first] { return first->isPrivacyChecked(); }));
    auto* button = first->findChild<QPushButton*>(QStringLiteral("ShareWithoutLocation"));
    ASSERT_TRUE(button->isVisibleTo(first));
    button->click();
    ASSERT_TRUE(spinUntil([&window] {
        // True for this copy as well, although it loses only its location: the flag does not mean
        // that every tag is gone.
        return window->shareSheet() && window->shareSheet()->withoutMetadata() &&
               window->shareSheet()->isPrivacyChecked();
    }));
    const ShareSheet* sheet = window->shareSheet();
    EXPECT_TRUE(sheet->privacyText().startsWith(QLatin1String("Removed: place (")))
        << sheet->privacyText().toStdString();
    EXPECT_TRUE(sheet->privacyText().contains(QLatin1String(". Kept: camera")))
        << sheet->privacyText().toStdString();
    const QString copy = sheet->fileURL().toLocalFile();
    EXPECT_EQ(QFileInfo(copy).fileName(), QFileInfo(file).fileName());
    const QJsonObject tags = exiftoolAll(copy);
    EXPECT_FALSE(hasTag(tags, QStringLiteral("GPS")));
    // The other half of the promise: the camera's make must survive while the GPS tags are gone. A
    // full strip would pass the check above and fail here.
    EXPECT_TRUE(hasTag(tags, QStringLiteral("IFD0:Make")));
}

// What a file manager's action asks for: each file in turn, the next once a sheet is closed.
TEST_F(ShareFlowTest, ShareEachGoesThroughTheFilesOneSheetAtATime) {
    const QStringList files = {kSamples + "/alpine-lake.jpg", kSamples + "/city-dusk.jpg"};
    auto window = open(files);
    window->shareEach(StripSelection::location());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // The name is part of the condition because the sheet just closed may still be the current
        // one; without it the second round could check the first file's sheet again.
        ASSERT_TRUE(spinUntil([&window, &file] {
            const ShareSheet* sheet = window->shareSheet();
            return sheet && sheet->isPrivacyChecked() &&
                   QFileInfo(sheet->fileURL().toLocalFile()).fileName() ==
                       QFileInfo(file).fileName();
        }));
        EXPECT_TRUE(window->shareSheet()->withoutMetadata());
        // The window must have turned to the page of the file being shared, not just opened a
        // sheet for it.
        EXPECT_EQ(window->photos().at(int(window->currentIndex())).url, QUrl::fromLocalFile(file));
        // Closing is what moves on to the next file; without it the next round would wait in vain.
        window->shareSheet()->close();
    }
    // After the last file no further sheet may open.
    EXPECT_TRUE(spinUntil([&window] { return window->shareSheet() == nullptr; }));
}

TEST_F(ShareFlowTest, FailedCopyIsReported) {
    QTemporaryDir dir;
    const QString broken =
        writeFile(dir.filePath(QStringLiteral("broken.jpg")), "\xFF\xD8\xFF\xE1 not a photo");
    ASSERT_FALSE(broken.isEmpty());
    auto window = open({broken});
    window->shareWithMetaData(false);
    ASSERT_TRUE(spinUntil([&window] { return window->findChild<QMessageBox*>() != nullptr; }));
    // Takes the text before the first percent sign, where the placeholder starts: "Failed: %1"
    // would give "Failed: ". What is filled in there is not compared.
    const QString prefix = Localizer::text(QStringLiteral("ShareFailed")).section('%', 0, 0);
    EXPECT_TRUE(window->findChild<QMessageBox*>()->text().startsWith(prefix));
    // A failed copy must not lead to a sheet, least of all one offering the original file.
    EXPECT_EQ(window->shareSheet(), nullptr);
}

} // namespace
