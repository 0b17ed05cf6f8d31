// Values that few records have live in a block of their own that the first
// write makes, so that the records without them carry one pointer instead.
#pragma once

#include <memory>

// The block, or for an absent one a default-made block shared by all readers.
template<class Block> const Block &VLBlockOrDefaults(const std::unique_ptr<Block> &block)
{
    static const Block defaults;
    return block ? *block : defaults;
}

// The block for writing, made when absent.
template<class Block> Block &VLBlockForWriting(std::unique_ptr<Block> &block)
{
    if (!block)
        block = std::make_unique<Block>();
    return *block;
}
