// Large uninitialised arrays whose pages are touched only as they are
// written. From 4 MiB on, an array is aligned to 2 MiB and, on Linux, the
// kernel is asked to back it with huge pages: far fewer page faults and TLB
// misses than 4 KiB pages for data of a long recording.
#ifndef VOXKIT_UTILITY_LARGEBUFFER_H
#define VOXKIT_UTILITY_LARGEBUFFER_H

#include <cstddef>
#include <cstdlib>

namespace utility_detail {
// At least bytes of memory for std::free; throws std::bad_alloc.
void* largeAlloc(size_t bytes);
}  // namespace utility_detail

template <class T>
class LargeBuffer {
 public:
  explicit LargeBuffer(size_t count)
      : data_(static_cast<T*>(utility_detail::largeAlloc(count > (size_t)-1 / sizeof(T) ? (size_t)-1 : count * sizeof(T)))),
        count_(count) {}
  ~LargeBuffer() { std::free(data_); }
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;
  T* data() { return data_; }
  const T* data() const { return data_; }
  size_t size() const { return count_; }
  T& operator[](size_t k) { return data_[k]; }
  const T& operator[](size_t k) const { return data_[k]; }

 private:
  T* data_;
  size_t count_;
};

#endif
