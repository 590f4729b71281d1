#pragma once

#include "page/PageModel.h"
#include "ui/ExifCollectionViewCell.h"

#include <QUrl>

class PrivacyLineView;

// The page of an image item: asks the page loader for the file's model and thumbnail and
// fills the header and the sections once they are back. The GUI thread never reads the file.
class InfoCollectionViewCell : public ExifCollectionViewCell {
    Q_OBJECT
public:
    explicit InfoCollectionViewCell(const QString& reuseIdentifier = QStringLiteral("ImageCellID"),
                                    QWidget* parent = nullptr);
    ~InfoCollectionViewCell() override;

    void display(const ProviderData& item) override;
    // Fills the page from a built model and its thumbnail; an unreadable file gives the empty
    // page with its name and a zero size line.
    void showModel(const PageModel& model, const QImage& thumbnail);

    const PageModel& model() const { return m_model; }
    // The street-level address from the online geocoder, when the user chose one; the page
    // shows the model's address meanwhile (and when none was chosen).
    void requestAddress(const Coordinate& coordinate);
    void prepareForReuse() override;

    // The longest side the header picture needs: the thumbnail size level, or more when the
    // header is wider than that level on this screen.
    static int thumbnailSide(const QSizeF& headerSize, double devicePixelRatio, qint64 pixelWidth,
                             qint64 pixelHeight);

    QImage picture() const override { return m_picture; }
    qint64 pixelSide() const override { return std::max(m_model.pixelWidth, m_model.pixelHeight); }
    QList<QWidget*> keyboardTargets() const override;

protected:
    void layoutChanged(bool wide) override;
    void resizeEvent(QResizeEvent* event) override;
    int wideHeaderExtra() const override;

private:
    void cancelRequest();
    PageRequest pictureRequest(const QUrl& url) const;
    void sharpen();
    void setPicture(const QImage& picture);

    PageModel m_model;
    QImage m_picture;
    quint64 m_ticket = 0;
    PrivacyLineView* m_privacyLine = nullptr;
};
