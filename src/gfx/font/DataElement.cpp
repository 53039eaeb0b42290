/*
 * Copies a list deeply, going through Add so that the copy's byte and depth sums are rebuilt.
 */
#include "gfx/font/DataElement.h"

std::unique_ptr<DataElement> ListDataElement::Clone() const
{
    auto copy = std::make_unique<ListDataElement>();
    copy->mItems.reserve(mItems.size());
    for (const auto& item : mItems) copy->Add(item->Clone());
    return copy;
}
