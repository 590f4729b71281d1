#pragma once

#include "page/PageModel.h"

#include <QHashFunctions>
#include <QImage>
#include <QSizeF>
#include <QUrl>

// What a page asks to be built: the file, its kind and the size its picture will be shown
// at. Sizes are in device pixels, worked out on the GUI thread (where the screen is known),
// so that building needs nothing from it.
struct PageRequest {
    QUrl url;
    PageModel::Kind kind = PageModel::Kind::Image;
    // The picture area of the header, and the thumbnail size level that is its minimum.
    QSizeF pictureArea;
    QSizeF levelSize;
    // The area the whole picture is fitted into (the picture pane of a wide window, the full
    // view); empty when the header's picture is all that is shown.
    QSizeF fitArea;
    // False when only the model is wanted (the command line).
    bool withPicture = true;
    // True to find what the file gives away (PageModel::findings). For an image that reads
    // the file's embedded pictures and, without withPicture, decodes a small main picture
    // to compare them with.
    bool privacy = false;
    // With privacy: whether embedded pictures are compared with the main one (off where only
    // the metadata matters, as when a partial copy is checked: it decodes the main picture).
    bool comparePictures = true;
    // Whether an image's XMP sidecar is read with it (a section of its own and, with privacy,
    // its findings). Off where the file alone matters: a file passed on as it is or a copy
    // read back, which travel without the sidecar.
    bool sidecar = true;

    friend bool operator==(const PageRequest&, const PageRequest&) = default;
    // Equal requests hash alike (a table of requests tells them apart by ==, every field).
    friend size_t qHash(const PageRequest& r, size_t seed = 0) {
        return qHashMulti(seed, r.url, int(r.kind), r.pictureArea.width(), r.pictureArea.height(),
                          r.levelSize.width(), r.levelSize.height(), r.fitArea.width(),
                          r.fitArea.height(), r.withPicture, r.privacy, r.comparePictures);
    }
};

// A built page: the model, and the decoded picture (thumbnail or poster frame) when asked;
// the picture is null when nothing decoded.
struct PageResult {
    PageModel model;
    QImage picture;
};
