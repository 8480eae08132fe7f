// Pages made ready ahead of writing: every page of the range becomes resident,
// whatever the alignment of its start and end, and no page outside it; the
// contents stay as they were; no memory or nothing to do is refused.
#include "core/platform/memory_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace quorelix {
namespace {

class MemoryPagesTest : public ::testing::Test {
protected:
    static constexpr std::size_t kPages = 16;

    void SetUp() override
    {
        pageSize_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void* memory = mmap(nullptr, kPages * pageSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(memory, MAP_FAILED);
        memory_ = static_cast<unsigned char*>(memory);
    }
    void TearDown() override { munmap(memory_, kPages * pageSize_); }

    // How many of the pages [first, first + count) are resident.
    std::size_t ResidentPages(std::size_t first, std::size_t count) const
    {
        std::vector<unsigned char> residency(count);
        EXPECT_EQ(mincore(memory_ + first * pageSize_, count * pageSize_, residency.data()), 0);
        std::size_t resident = 0;
        for (unsigned char page : residency) resident += page & 1;
        return resident;
    }

    std::size_t pageSize_ = 0;
    unsigned char* memory_ = nullptr;
};

TEST_F(MemoryPagesTest, MakesEveryPageOfTheRangePresentFromAnUnalignedStart)
{
    // From the middle of page 2 to the first byte of page 9: pages 2 to 9.
    unsigned char* begin = memory_ + 2 * pageSize_ + pageSize_ / 2;
    const std::size_t length = 6 * pageSize_ + pageSize_ / 2 + 1;
    ASSERT_EQ(ResidentPages(0, kPages), 0U) << "fresh anonymous memory has no pages yet";
    PreparePagesForWriting(begin, length);
    EXPECT_EQ(ResidentPages(2, 8), 8U);
    EXPECT_EQ(ResidentPages(0, 2), 0U) << "nothing before the range";
    EXPECT_EQ(ResidentPages(10, kPages - 10), 0U) << "nothing after it";
}

TEST_F(MemoryPagesTest, LeavesTheContentsAsTheyWere)
{
    for (std::size_t i = 0; i < kPages * pageSize_; ++i) memory_[i] = static_cast<unsigned char>(i * 7 + 3);
    std::vector<unsigned char> before(memory_, memory_ + kPages * pageSize_);
    PreparePagesForWriting(memory_ + 5, kPages * pageSize_ - 5);
    EXPECT_EQ(std::memcmp(before.data(), memory_, before.size()), 0);
}

TEST_F(MemoryPagesTest, RefusesNothingToDo)
{
    EXPECT_FALSE(PreparePagesForWriting(nullptr, pageSize_));
    EXPECT_FALSE(PreparePagesForWriting(memory_, 0));
    EXPECT_EQ(ResidentPages(0, kPages), 0U);
}

TEST_F(MemoryPagesTest, ARangeWithinOnePageMakesJustThatPagePresent)
{
    PreparePagesForWriting(memory_ + 3 * pageSize_ + 100, 10);
    EXPECT_EQ(ResidentPages(3, 1), 1U);
    EXPECT_EQ(ResidentPages(0, 3) + ResidentPages(4, kPages - 4), 0U);
}

}  // namespace
}  // namespace quorelix
