#pragma once

#include "ExifCollectionViewCell.h"
#include "Photo.h"

#include <QUrl>

// The page of an image item: reads the file and fills the header and the sections.
class InfoCollectionViewCell : public ExifCollectionViewCell {
    Q_OBJECT
public:
    explicit InfoCollectionViewCell(const QString& reuseIdentifier = QStringLiteral("ImageCellID"),
                                    QWidget* parent = nullptr);

    void display(const ProviderData& item) override;
    // Reads the image file at once and fills the page; an unreadable file gives the empty
    // page with its name and a zero size line.
    void reloadDataWithURL(const QUrl& url);

    const Photo& photo() const { return m_photo; }
    void prepareForReuse() override;

    // The longest side the header picture needs: the thumbnail size level, or more when the
    // header is wider than that level on this screen.
    static int thumbnailSide(const QSizeF& headerSize, double devicePixelRatio, qint64 pixelWidth,
                             qint64 pixelHeight);

private:
    Photo m_photo;
};
