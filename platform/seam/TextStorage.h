// The block a window keeps its text in, and the allocator such blocks come from.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pellix {

// Hands out zeroed blocks of memory for the texts of windows.
class TextStorageAllocator {
 public:
  virtual ~TextStorageAllocator() = default;
  // A zeroed block of `bytes` bytes, or null when none can be had.
  virtual void* Allocate(std::size_t bytes) = 0;
  // Gives back a block Allocate made, with the size it was asked for.
  virtual void Free(void* block, std::size_t bytes) = 0;
};

// The program's heap; what services use unless given another.
TextStorageAllocator& HeapTextStorage();

// One window's own block, holding its text followed by a zero byte, and
// given back to its allocator when the storage goes.
//
//   std::optional<TextStorage> storage = TextStorage::Allocate(HeapTextStorage());
//   if (storage && storage->Store("abc")) storage->Text();   // "abc"
class TextStorage {
 public:
  static constexpr std::size_t kInitialBytes = 256;

  // A block of kInitialBytes; nothing when the allocator has none.
  static std::optional<TextStorage> Allocate(TextStorageAllocator& allocator);

  TextStorage(TextStorage&& other) noexcept;
  TextStorage& operator=(TextStorage&& other) noexcept;
  ~TextStorage();

  // Stores `text`, moving to a block twice as large as often as it needs.
  // When no larger block can be had, returns false and keeps the block and
  // its text as they were.
  bool Store(std::string_view text);
  std::string_view Text() const { return {block_, length_}; }
  // The size of the block in bytes.
  std::size_t Capacity() const { return bytes_; }

 private:
  TextStorage(TextStorageAllocator& allocator, char* block, std::size_t bytes)
      : allocator_(&allocator), block_(block), bytes_(bytes) {}
  void Release() noexcept;

  TextStorageAllocator* allocator_;
  char* block_;
  std::size_t bytes_;
  std::size_t length_ = 0;
};

}  // namespace pellix
