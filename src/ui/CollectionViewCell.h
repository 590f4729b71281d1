#pragma once

#include "page/ProviderData.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include "metadata/Coordinate.h"
#include "page/PageLoader.h"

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
    // The width of this page's column.
    int columnWidth() const { return readableColumn(rect()).width(); }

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

protected:
    void setLoaded(bool loaded);

private:
    QString m_reuseIdentifier;
    int m_tag = 0;
    qint64 m_index = -1;
    bool m_loaded = false;
    QPointer<PageLoader> m_loader;
    class Geocoder* m_geocoder = nullptr;
};
