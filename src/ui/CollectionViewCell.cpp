/*
 * Holds what the pages of the pager share: the split into picture pane, handle and metadata panel,
 * and the requests for sharper pictures and online addresses, which are answered later. A subclass
 * hands its table to layoutPanes(), which remembers it, so a width change from the panel layout
 * can place the panes again without a resize. Late answers are checked before use: a picture by
 * its URL and size, an address by the page's index.
 */
#include "ui/CollectionViewCell.h"

#include "format/DebugLog.h"
#include "format/Localizer.h"
#include "location/AddressText.h"
#include "location/Geocoder.h"
#include "location/NetworkPolicy.h"
#include "page/PageLoader.h"
#include "settings/SettingInstance.h"
#include "ui/PanelLayout.h"
#include "ui/private/PanelHandle.h"
#include "ui/private/PicturePane.h"
#include "ui/private/TableView.h"

CollectionViewCell::CollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier) {
    m_ownLayout = new PanelLayout(this);
    m_picturePane = new PicturePane(this);
    m_picturePane->hide();
    connect(m_picturePane, &PicturePane::activated, this, &CollectionViewCell::pictureActivated);
    m_handle = new PanelHandle(this);
    m_handle->hide();
    // Comes last because setPanelLayout() uses m_handle. No table is known yet, so nothing is
    // placed here.
    setPanelLayout(m_ownLayout);
}

void CollectionViewCell::setPanelLayout(PanelLayout* layout) {
    if (!layout)
        layout = m_ownLayout;
    if (m_panelLayout == layout)
        return;
    // The old layout may be shared with other pages and live on; without this its width changes
    // would still lay out this page.
    if (m_panelLayout)
        disconnect(m_panelLayout, nullptr, this, nullptr);
    m_panelLayout = layout;
    m_handle->setLayout(layout);
    connect(layout, &PanelLayout::panelWidthChanged, this, [this] {
        if (m_panel)
            layoutPanes(m_panel);
    });
    if (m_panel)
        layoutPanes(m_panel);
}

QSize CollectionViewCell::pageSize() const {
    return parentWidget() ? parentWidget()->size() : size();
}

int CollectionViewCell::columnWidth() const {
    const QSize page = pageSize();
    // The same choice and widths as layoutPanes(), but measured from pageSize(), so the result
    // already holds before the page is placed.
    if (PanelLayout::isWide(page.width()))
        return m_panelLayout->panelWidthFor(page.width());
    return readableColumn(QRect(QPoint(0, 0), page)).width();
}

QSizeF CollectionViewCell::paneArea() const {
    const QSize page = pageSize();
    if (!PanelLayout::isWide(page.width()))
        return {};
    // What layoutPanes() gives the pane, less its margins and caption. The lower bound of 1 keeps
    // a tiny window from giving a zero or negative area.
    const int width = page.width() - columnWidth() - PanelLayout::kHandleWidth;
    return QSizeF(std::max(1, width - 2 * PicturePane::kMargin),
                  std::max(1, page.height() - PicturePane::kMargin - PicturePane::kCaptionHeight)) *
           devicePixelRatioF();
}

// With 1000 pixels at hand, a need of 1200 returns (6000 <= 6000) and 1201 asks the loader.
void CollectionViewCell::sharpenPicture(PageRequest request, int have, int needed,
                                        std::function<void(const QImage&)> apply) {
    // Within a sixth is sharp enough; the pane scales it.
    if (m_sharpenTicket || needed <= m_sharpenedSide || needed * 5 <= have * 6)
        return;
    // Noted before the answer is in, so a request that brings nothing better is not repeated on
    // every resize.
    m_sharpenedSide = needed;
    request.privacy = false;
    const QUrl url = request.url;
    m_sharpenTicket = pageLoader().request(
        request, this, [this, url, have, apply = std::move(apply)](const PageResult& result) {
            m_sharpenTicket = 0;
            const QImage& picture = result.picture;
            if (result.model.url == url && std::max(picture.width(), picture.height()) > have)
                apply(picture);
        });
}

// Forgetting the side as well lets the next picture ask for a size that this one already asked
// for.
void CollectionViewCell::cancelSharpen() {
    if (m_sharpenTicket)
        pageLoader().cancel(m_sharpenTicket);
    m_sharpenTicket = 0;
    m_sharpenedSide = 0;
}

void CollectionViewCell::setPositionText(const QString& text) {
    m_picturePane->setPosition(text);
}

void CollectionViewCell::layoutPanes(TableView* panel) {
    m_panel = panel;
    const bool wide = PanelLayout::isWide(width());
    const bool switching = wide != m_wide;
    // A switch of layout keeps the reader at the same row.
    const TableView::ScrollAnchor anchor = panel->scrollAnchor();
    if (switching) {
        // Set before layoutChanged(), whose overrides read isWide() and must see the new layout.
        // m_wide starts out false, so the first wide layout counts as a switch too.
        m_wide = wide;
        layoutChanged(wide);
    }
    m_picturePane->setVisible(wide);
    m_handle->setVisible(wide);
    if (wide) {
        const int panelWidth = m_panelLayout->panelWidthFor(width());
        const int pictureWidth = width() - panelWidth - PanelLayout::kHandleWidth;
        m_picturePane->setGeometry(0, 0, pictureWidth, height());
        m_handle->setGeometry(pictureWidth, 0, PanelLayout::kHandleWidth, height());
        panel->setGeometry(pictureWidth + PanelLayout::kHandleWidth, 0, panelWidth, height());
    } else {
        panel->setGeometry(readableColumn(rect()));
    }
    if (switching) {
        // Rows are measured again only after the panel has its new geometry, and the anchor is
        // restored last, against the new row heights.
        panel->relayout();
        panel->restoreScrollAnchor(anchor);
    }
}

void CollectionViewCell::setHeaderHeight(QWidget* header, TableView* table, int height) {
    if (header->height() == height)
        return;
    header->resize(header->width(), height);
    table->relayout();
}

void CollectionViewCell::setLoaded(bool loaded) {
    m_loaded = loaded;
    // Only the change to true is signalled; a page being emptied stays silent.
    if (loaded)
        emit this->loaded();
}

QRect CollectionViewCell::readableColumn(const QRect& area) {
    if (area.width() <= kReadableWidth)
        return area;
    // An area 1000 wide starting at 0 gives a column from 140, 720 wide.
    return QRect(area.left() + (area.width() - kReadableWidth) / 2, area.top(), kReadableWidth,
                 area.height());
}

QString CollectionViewCell::readErrorMessage(ReadError error) {
    if (error == ReadError::None)
        return {};
    return Localizer::text(QStringLiteral("CannotRead")).arg(ReadErrors::text(error));
}

PageLoader& CollectionViewCell::pageLoader() const {
    return m_loader ? *m_loader : PageLoader::shared();
}

bool CollectionViewCell::requestOnlineAddress(const Coordinate& coordinate,
                                              std::function<void(const QString&)> apply) {
    const SettingInstance& settings = SettingInstance::sharedSingleton();
    if (!NetworkPolicy::allowsOnlineGeocoder(settings))
        return false;
    // One geocoder per page, kept for the page's life.
    if (!m_geocoder)
        m_geocoder = new Geocoder(settings, this);
    // The index at the time of asking. If the page was asked for item 4 and shows item 7 when the
    // answer comes, the answer is dropped. The index must therefore be set before this call.
    const qint64 requestIndex = m_index;
    QPointer<CollectionViewCell> self(this);
    m_geocoder->reverseGeocodeLocation(
        coordinate,
        [self, requestIndex, apply](const QList<Placemark>& placemarks, const QString& error) {
            if (!self || self->index() != requestIndex)
                return; // the page shows another item by now
            qCDebug(lumivantDebug, "address error----:%s", qUtf8Printable(error));
            // Runs on failure too: without placemarks the formatter gets nullopt, and its text is
            // still applied.
            apply(AddressText::addressFormater(
                placemarks.isEmpty() ? std::nullopt
                                     : std::optional(placemarks.first().addressDictionary)));
        });
    return true;
}
