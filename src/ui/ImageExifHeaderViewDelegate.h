#pragma once

class QWidget;

// What a page header reports to its page. Every operation is optional: the defaults do
// nothing. The argument is the reporting header.
class ImageExifHeaderViewDelegate {
public:
    virtual ~ImageExifHeaderViewDelegate() = default;
    virtual void headerViewClick(QWidget* /*header*/) {}
    virtual void headerAssetListAction(QWidget* /*header*/) {}
    virtual void headerViewRevertAction(QWidget* /*header*/) {}
    virtual void headerViewPlayer(QWidget* /*header*/) {}
};
