#pragma once

#include "page/ProviderData.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include "metadata/Coordinate.h"
#include "page/PageLoader.h"

class PanelHandle;
class PanelLayout;
class PicturePane;
class TableView;

// A page of the pager. Pages are reused: the pager hands a page that left the screen to the
// next item that needs its identifier, after prepareForReuse().
class CollectionViewCell : public QWidget {
    Q_OBJECT
public:
    CollectionViewCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // The position of the shown item in the item list; late results are matched against it.
    qint64 index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }

    // Shows an item; the page reads everything it shows from the item.
    virtual void display(const ProviderData& item) = 0;
    virtual void prepareForReuse() {}
    // The controls of the page that Tab reaches, in order.
    virtual QList<QWidget*> keyboardTargets() const { return {}; }

    // True once the page shows everything of its item (header, summary, rows).
    bool isLoaded() const { return m_loaded; }

    // The widest a page's picture and rows get: on a wider window they stand in a column of
    // this width in the middle, so that a row's title and value stay within a glance.
    static constexpr int kReadableWidth = 720;
    static QRect readableColumn(const QRect& area);
    // The width of this page's column (in a wide window, its metadata panel).
    int columnWidth() const;
    // The page's size: the pager's once the page is in it (a page is handed its item before
    // it is placed).
    QSize pageSize() const;
    // The area, in device pixels, that the picture pane of a wide page of this size fits the
    // picture into; empty for a narrow page.
    QSizeF paneArea() const;

    // The window's layout of pages (shared panel width); a page without one keeps its own.
    void setPanelLayout(PanelLayout* layout);
    // True while the page shows the picture pane beside the metadata panel.
    bool isWide() const { return m_wide; }
    // The pane that shows the picture whole in a wide window.
    PicturePane* picturePane() const { return m_picturePane; }
    // The page's place among the pages ("3 of 12"), shown under the picture in a wide window.
    void setPositionText(const QString& text);
    // The picture as the full view starts with it (the best one the page has), and the
    // picture's own longest side in pixels.
    virtual QImage picture() const { return {}; }
    virtual qint64 pixelSide() const { return 0; }

    // What a page shows where the picture would be when its file cannot be read: the words
    // the command line prints ("Cannot read: truncated image data"); empty for None.
    static QString readErrorMessage(ReadError error);

    // The loader that builds this page's model off the GUI thread: the one set, else the
    // process's shared loader (PageLoader::shared()).
    PageLoader& pageLoader() const;
    void setPageLoader(PageLoader* loader) { m_loader = loader; }

protected:
    // Asks the online geocoder for a street-level address of the page's item when the user
    // chose one (and the run is not offline); `apply` gets the address text, later, and only
    // while the page still shows the item it was asked for. False when no request was made:
    // the page then keeps the address of its model, from the bundled places.
    bool requestOnlineAddress(const Coordinate& coordinate,
                              std::function<void(const QString& address)> apply);

signals:
    void loaded();
    // A click or Enter on the picture: the window shows it in its full area.
    void pictureActivated();
    // Something the user asked for could not be done (the message says what and why).
    void failed(const QString& message);

protected:
    void setLoaded(bool loaded);
    // Places the metadata panel (`panel`) and, in a wide window, the picture pane beside it;
    // called on every resize. When the page switches between the layouts, layoutChanged()
    // runs first.
    void layoutPanes(TableView* panel);
    // Gives a table's header view a new height and measures the table again.
    static void setHeaderHeight(QWidget* header, TableView* table, int height);
    virtual void layoutChanged(bool wide) { Q_UNUSED(wide); }
    // In a wide window, asks for a sharper picture when the picture pane needs clearly more
    // than `have` pixels on its longest side (`needed`): `request` (the page's own, its
    // areas set for now) goes to the loader, and `apply` gets the picture. One at a time; a
    // side once asked for is not asked for again.
    void sharpenPicture(PageRequest request, int have, int needed,
                        std::function<void(const QImage&)> apply);
    void cancelSharpen();

private:
    QString m_reuseIdentifier;
    int m_tag = 0;
    qint64 m_index = -1;
    bool m_loaded = false;
    QPointer<PageLoader> m_loader;
    class Geocoder* m_geocoder = nullptr;
    QPointer<PanelLayout> m_panelLayout;
    PanelLayout* m_ownLayout = nullptr;
    PicturePane* m_picturePane = nullptr;
    PanelHandle* m_handle = nullptr;
    TableView* m_panel = nullptr;
    bool m_wide = false;
    quint64 m_sharpenTicket = 0;
    int m_sharpenedSide = 0;
};
