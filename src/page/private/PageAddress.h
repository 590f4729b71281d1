#pragma once

#include "page/PageModel.h"

// The address of a located page from the bundled places: "Place, Region, Country". Runs where
// the model is built (a worker, or the command line); the place index is opened on the first
// located file only. Online addresses, when the user chose them, are asked by the page itself.
namespace PageAddress {

// Sets `model.address` for a located model; leaves it empty otherwise.
void lookUp(PageModel& model);

} // namespace PageAddress
