#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace orvane::dfe {

// An owning list of document groups: items keep their address while the list grows
// (New returns a reference that stays valid), copies are deep, Items and SetItems raise
// std::out_of_range ("Argument out of range") for an index outside the list.
template <class T>
class TZAZiObjectList {
 public:
  TZAZiObjectList() = default;
  TZAZiObjectList(const TZAZiObjectList& other) { copyFrom(other); }
  TZAZiObjectList& operator=(const TZAZiObjectList& other) {
    if (this != &other) copyFrom(other);
    return *this;
  }
  TZAZiObjectList(TZAZiObjectList&&) noexcept = default;
  TZAZiObjectList& operator=(TZAZiObjectList&&) noexcept = default;

  // A new item with its own defaults, appended.
  T& New() { return *items_.emplace_back(std::make_unique<T>()); }
  T& Add() { return New(); }
  // A new item with its own defaults, placed at `index` (0..Count()).
  T& Insert(std::size_t index) {
    if (index > items_.size()) throw std::out_of_range("Argument out of range");
    return **items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::make_unique<T>());
  }
  T& Items(std::size_t index) { return *items_[checked(index)]; }
  const T& Items(std::size_t index) const { return *items_[checked(index)]; }
  // Replaces the entry at `index` with a copy of `item`.
  void SetItems(std::size_t index, const T& item) { *items_[checked(index)] = item; }
  T& operator[](std::size_t index) { return Items(index); }
  const T& operator[](std::size_t index) const { return Items(index); }
  std::size_t Count() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void Clear() { items_.clear(); }
  void Assign(const TZAZiObjectList& other) { *this = other; }
  // Equal lists hold equal items in the same order.
  bool operator==(const TZAZiObjectList& other) const {
    if (items_.size() != other.items_.size()) return false;
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (!(*items_[i] == *other.items_[i])) return false;
    return true;
  }

  template <class F>
  void forEach(F&& f) const {
    for (const auto& p : items_) f(*p);
  }
  auto begin() { return Iter<typename Items_::iterator, T>{items_.begin()}; }
  auto end() { return Iter<typename Items_::iterator, T>{items_.end()}; }
  auto begin() const { return Iter<typename Items_::const_iterator, const T>{items_.begin()}; }
  auto end() const { return Iter<typename Items_::const_iterator, const T>{items_.end()}; }

 private:
  using Items_ = std::vector<std::unique_ptr<T>>;
  std::size_t checked(std::size_t index) const {
    if (index >= items_.size()) throw std::out_of_range("Argument out of range");
    return index;
  }
  template <class It, class V>
  struct Iter {
    It it;
    V& operator*() const { return **it; }
    V* operator->() const { return it->get(); }
    Iter& operator++() {
      ++it;
      return *this;
    }
    bool operator!=(const Iter& o) const { return it != o.it; }
    bool operator==(const Iter& o) const { return it == o.it; }
  };
  void copyFrom(const TZAZiObjectList& other) {
    Items_ copy;
    copy.reserve(other.items_.size());
    for (const auto& p : other.items_) copy.push_back(std::make_unique<T>(*p));
    items_ = std::move(copy);
  }
  Items_ items_;
};

}  // namespace orvane::dfe
