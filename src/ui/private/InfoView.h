#pragma once

#include "metadata/CaptureSummary.h"
#include "metadata/ImageProperties.h"

#include <QWidget>

class ColorView;
class QLabel;

// The capture summary under an image page's picture: the camera model on the first line,
// aperture, exposure time, ISO and focal length on the second, or "no data" instead.
class InfoView : public QWidget {
    Q_OBJECT
public:
    explicit InfoView(QWidget* parent = nullptr);

    void setInfo(const ImageProperties& properties);
    void setSummary(const CaptureSummary& summary);
    // Empties the five texts; what is hidden stays hidden.
    void clearData();

    QLabel* info1Label() const { return m_info[0]; }
    QLabel* info2Label() const { return m_info[1]; }
    QLabel* info3Label() const { return m_info[2]; }
    QLabel* info4Label() const { return m_info[3]; }
    QLabel* info5Label() const { return m_info[4]; }
    QLabel* noDataLbel() const { return m_noDataLbel; }
    ColorView* line1Label() const { return m_lines[0]; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();
    void layoutLabels();

    QLabel* m_info[5] = {};
    ColorView* m_lines[3] = {};
    QLabel* m_noDataLbel = nullptr;
};
