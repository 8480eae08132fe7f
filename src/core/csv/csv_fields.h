// The fields of records read one after the other, kept in one text instead of
// a string each: a sheet reads a whole block of rows into one of these, and
// reusing it from block to block allocates nothing per row.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorelix {

class CsvFields {
public:
    // How many fields it holds, of every record read into it.
    size_t Size() const { return count_; }
    std::string_view operator[](size_t i) const
    {
        const size_t begin = ends_[i] + 1;
        return {text_.data() + begin, ends_[i + 1] - begin};
    }
    // Fields `first` to `first + count - 1` of one record (count > 0) as the
    // record had them, with the delimiters between them, when none was in
    // quotes; nothing otherwise.
    std::optional<std::string_view> Joined(size_t first, size_t count) const
    {
        const auto quoted = std::lower_bound(quoted_.begin(), quoted_.end(), first);
        if (quoted != quoted_.end() && *quoted < first + count) return std::nullopt;
        const size_t begin = ends_[first] + 1;
        return std::string_view(text_.data() + begin, ends_[first + count] - begin);
    }
    // Keeps the first `count` fields.
    void Truncate(size_t count)
    {
        count_ = count;
        size_ = ends_[count] + 1;
        while (!quoted_.empty() && quoted_.back() >= count) quoted_.pop_back();
    }
    void Clear() { Truncate(0); }

private:
    friend class CsvReader;

    // Where the ends of the fields go, with room for `more` after the last
    // (ends_ grows to hold them without a check for each).
    size_t* EndsRoom(size_t more)
    {
        if (EndsCapacity() - count_ < more) ends_.resize(std::max(2 * ends_.size(), count_ + more + 1));
        return ends_.data() + 1;
    }
    size_t EndsCapacity() const { return ends_.size() - 1; }
    void AddEnd(size_t end)
    {
        size_t* ends = EndsRoom(1);
        ends[count_++] = end;
    }

    // The text, with room for `more` bytes from `at` (text_ grows to hold them).
    char* TextRoom(size_t at, size_t more)
    {
        if (text_.size() < at + more) text_.resize(std::max(2 * text_.size(), at + more));
        return text_.data();
    }
    void AddText(const char* from, size_t size)
    {
        std::memcpy(TextRoom(size_, size) + size_, from, size);
        size_ += size;
    }
    void AddChar(char c)
    {
        char* text = TextRoom(size_, 1);
        text[size_++] = c;
    }

    // The fields' bytes, each followed by one byte of no field: the delimiter
    // or line end that followed it where the record had no quotes, which the
    // reader then copies as it is. The first size_ bytes of text_; the rest
    // is room.
    std::string text_;
    size_t size_ = 0;
    // Where each field ends in the text, the first count_ of them, after the
    // end of none before the first: its begin is 0, one past it, like every
    // other field's is one past the end before.
    std::vector<size_t> ends_ = {static_cast<size_t>(-1)};
    size_t count_ = 0;
    std::vector<size_t> quoted_;  // the fields that were in quotes, in order
};

}  // namespace quorelix
