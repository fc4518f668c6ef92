// The block a window keeps its text in, and the allocator such blocks come from.
#include "platform/seam/TextStorage.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace pellix {
namespace {

// Keeps a window's text, closed by a zero byte, in a block that one TextStorage owns and gives
// back to the allocator it came from. Allocate obtains the first block, Store copies text in and
// doubles the block when it is too small, and a move passes the block on, leaving the source null
// so that Release skips it.
class HeapAllocator final : public TextStorageAllocator {
 public:
  void* Allocate(std::size_t bytes) override { return std::calloc(bytes, 1); }
  void Free(void* block, std::size_t) override { std::free(block); }
};

}  // namespace

TextStorageAllocator& HeapTextStorage() {
  // Stateless: sharing one is sharing nothing.
  static HeapAllocator heap;
  return heap;
}

std::optional<TextStorage> TextStorage::Allocate(TextStorageAllocator& allocator) {
  void* block = allocator.Allocate(kInitialBytes);
  if (!block) return std::nullopt;
  return TextStorage(allocator, static_cast<char*>(block), kInitialBytes);
}

TextStorage::TextStorage(TextStorage&& other) noexcept
    : allocator_(other.allocator_),
      block_(std::exchange(other.block_, nullptr)),
      bytes_(std::exchange(other.bytes_, 0)),
      length_(std::exchange(other.length_, 0)) {}

TextStorage& TextStorage::operator=(TextStorage&& other) noexcept {
  if (this != &other) {
    Release();
    allocator_ = other.allocator_;
    block_ = std::exchange(other.block_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
    length_ = std::exchange(other.length_, 0);
  }
  return *this;
}

TextStorage::~TextStorage() { Release(); }

void TextStorage::Release() noexcept {
  if (block_) allocator_->Free(block_, bytes_);
  block_ = nullptr;
}

bool TextStorage::Store(std::string_view text) {
  // The comparison leaves a byte for the closing zero: 255 bytes still fit the first block of 256,
  // while 256 bytes double it to 512.
  if (text.size() >= bytes_) {
    std::size_t bytes = bytes_;
    while (text.size() >= bytes) bytes *= 2;
    void* larger = allocator_->Allocate(bytes);
    if (!larger) return false;
    // The old block is given up only once a larger one is in hand, so a failed allocation changes
    // nothing. Its text needs no copying, as the new text replaces it.
    allocator_->Free(block_, bytes_);
    block_ = static_cast<char*>(larger);
    bytes_ = bytes;
  }
  if (!text.empty()) std::memcpy(block_, text.data(), text.size());
  // A shorter text leaves no tail of the longer one behind.
  std::memset(block_ + text.size(), 0, length_ > text.size() ? length_ - text.size() + 1 : 1);
  length_ = text.size();
  return true;
}

}  // namespace pellix
