#pragma once
#include <algorithm>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Packets {

// A map member kept as one sorted array of key and value pairs: a decoded map of
// a few hundred entries is one allocation, read in key order like std::map.
// Unlike std::map, an insert moves the entries after it and invalidates
// references to entries; members using it are read after decoding, not
// edited in place while references are held.
template <class K, class V>
class FlatMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using Storage = std::vector<value_type>;
  using iterator = typename Storage::iterator;
  using const_iterator = typename Storage::const_iterator;
  using reverse_iterator = typename Storage::reverse_iterator;
  using const_reverse_iterator = typename Storage::const_reverse_iterator;
  using size_type = typename Storage::size_type;

  FlatMap() = default;
  FlatMap(std::initializer_list<value_type> entries) { assign(entries.begin(), entries.end()); }
  template <class It>
  FlatMap(It first, It last) {
    assign(first, last);
  }
  FlatMap& operator=(std::initializer_list<value_type> entries) {
    clear();
    assign(entries.begin(), entries.end());
    return *this;
  }
  // The same entries as a std::map, for holders that keep one.
  std::map<K, V> ToMap() const { return std::map<K, V>(entries_.begin(), entries_.end()); }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const_iterator cbegin() const { return entries_.cbegin(); }
  const_iterator cend() const { return entries_.cend(); }
  reverse_iterator rbegin() { return entries_.rbegin(); }
  reverse_iterator rend() { return entries_.rend(); }
  const_reverse_iterator rbegin() const { return entries_.rbegin(); }
  const_reverse_iterator rend() const { return entries_.rend(); }

  bool empty() const { return entries_.empty(); }
  size_type size() const { return entries_.size(); }
  void clear() {
    entries_.clear();
    sorted_ = 0;
  }
  void reserve(size_type n) { entries_.reserve(n); }

  iterator lower_bound(const K& key) { return std::lower_bound(entries_.begin(), entries_.end(), key, KeyLess{}); }
  const_iterator lower_bound(const K& key) const {
    return std::lower_bound(entries_.begin(), entries_.end(), key, KeyLess{});
  }
  iterator upper_bound(const K& key) { return std::upper_bound(entries_.begin(), entries_.end(), key, KeyLess{}); }
  const_iterator upper_bound(const K& key) const {
    return std::upper_bound(entries_.begin(), entries_.end(), key, KeyLess{});
  }
  iterator find(const K& key) {
    auto it = lower_bound(key);
    return it != entries_.end() && !(key < it->first) ? it : entries_.end();
  }
  const_iterator find(const K& key) const {
    auto it = lower_bound(key);
    return it != entries_.end() && !(key < it->first) ? it : entries_.end();
  }
  bool contains(const K& key) const { return find(key) != end(); }
  size_type count(const K& key) const { return contains(key) ? 1 : 0; }
  V& at(const K& key) {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("FlatMap::at: no such key");
    return it->second;
  }
  const V& at(const K& key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("FlatMap::at: no such key");
    return it->second;
  }
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    if (entries_.empty() || entries_.back().first < key) {
      entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<Args>(args)...));
      sorted_ = entries_.size();
      return {entries_.end() - 1, true};
    }
    auto it = lower_bound(key);
    if (it != entries_.end() && !(key < it->first)) return {it, false};
    it = entries_.emplace(it, std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    sorted_ = entries_.size();
    return {it, true};
  }
  template <class KK, class VV>
  std::pair<iterator, bool> emplace(KK&& key, VV&& value) {
    return try_emplace(K(std::forward<KK>(key)), std::forward<VV>(value));
  }
  // The hint is not needed: an entry after the last is appended anyway.
  template <class KK, class VV>
  iterator emplace_hint(const_iterator, KK&& key, VV&& value) {
    return emplace(std::forward<KK>(key), std::forward<VV>(value)).first;
  }
  std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
  std::pair<iterator, bool> insert(value_type&& entry) { return try_emplace(entry.first, std::move(entry.second)); }
  template <class VV>
  std::pair<iterator, bool> insert_or_assign(const K& key, VV&& value) {
    auto [it, added] = try_emplace(key, std::forward<VV>(value));
    if (!added) it->second = std::forward<VV>(value);
    return {it, added};
  }
  size_type erase(const K& key) {
    auto it = find(key);
    if (it == end()) return 0;
    entries_.erase(it);
    sorted_ = entries_.size();
    return 1;
  }
  iterator erase(const_iterator at) {
    auto next = entries_.erase(at);
    sorted_ = entries_.size();
    return next;
  }

  // Decoding: entries that arrive in key order are appended; others wait at
  // the end until Seal sorts them once, so no order of input costs more than a
  // sort. Returns false on a key already held (the caller reports it).
  bool AppendDecoded(K key, V value) {
    if (entries_.size() == sorted_ && (entries_.empty() || entries_.back().first < key)) {
      entries_.emplace_back(std::move(key), std::move(value));
      ++sorted_;
      return true;
    }
    const auto head = entries_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    const auto it = std::lower_bound(entries_.begin(), head, key, KeyLess{});
    if (it != head && !(key < it->first)) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }
  // Sorts what arrived out of order; returns a key held twice, if any.
  const K* Seal() {
    if (sorted_ != entries_.size()) {
      std::stable_sort(entries_.begin(), entries_.end(), EntryLess{});
      sorted_ = entries_.size();
      for (size_t i = 1; i < entries_.size(); ++i)
        if (!(entries_[i - 1].first < entries_[i].first)) return &entries_[i].first;
    }
    return nullptr;
  }

  friend bool operator==(const FlatMap& a, const FlatMap& b) { return a.entries_ == b.entries_; }
  friend bool operator==(const FlatMap& a, const std::map<K, V>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
             return x.first == y.first && x.second == y.second;
           });
  }

 private:
  struct KeyLess {
    bool operator()(const value_type& e, const K& k) const { return e.first < k; }
    bool operator()(const K& k, const value_type& e) const { return k < e.first; }
  };
  struct EntryLess {
    bool operator()(const value_type& a, const value_type& b) const { return a.first < b.first; }
  };
  template <class It>
  void assign(It first, It last) {
    for (; first != last; ++first) try_emplace(first->first, first->second);
  }

  Storage entries_;
  // Entries [0, sorted_) are in key order; the rest arrived out of it.
  size_t sorted_ = 0;
};

}  // namespace Packets
