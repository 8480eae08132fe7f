// The block pipeline: this thread reads blocks and writes them in order;
// `jobs` threads compute them, each with its own calculation record (the
// record and the unit indices are per thread) and box sink. At most two
// blocks per thread are in flight.
#include "cli/sheet/sheet_blocks.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "cli/exit_status.h"
#include "core/platform/available_cores.h"

namespace quorelix::cli {
namespace {

constexpr size_t kBlockRows = 4096;

size_t BlockRows(const SheetRunOptions& options)
{
    return options.blockRows > 0 ? options.blockRows : kBlockRows;
}

struct Block {
    SheetRows rows;  // kept from block to block, with their room
    std::string out;
    std::string err;
    int status = kStatusCalculated;  // the worst row's
    std::exception_ptr error;        // what a row threw
    bool done = false;               // computed (guarded by the pipeline's mutex)
};

// Reads up to `rows` rows; false at the end of the sheet. What `read` throws
// leaves the rows read before it in the block.
bool Fill(Block& block, const ReadSheetRows& read, size_t rows)
{
    block.rows.cells.Clear();
    block.rows.lines.clear();
    return read(block.rows, rows);
}

void Compute(Block& block, SheetWorker& worker, const WriteSheetRows& write)
{
    block.out.clear();
    block.err.clear();
    block.status = kStatusCalculated;
    block.error = nullptr;
    worker.boxes.WriteTo(&block.err);
    try {
        block.status = write(worker, block.rows, block.out, block.err);
    } catch (...) {
        block.error = std::current_exception();
    }
    worker.boxes.WriteTo(nullptr);
}

// The worst status of the block's rows.
int Emit(const Block& block, std::FILE* out, std::FILE* err)
{
    if (block.error) std::rethrow_exception(block.error);
    if (!block.out.empty()) {
        std::fwrite(block.out.data(), 1, block.out.size(), out);
        std::fflush(out);
    }
    if (!block.err.empty()) std::fwrite(block.err.data(), 1, block.err.size(), err);
    return block.status;
}

int RunOnThisThread(const ReadSheetRows& read, const WriteSheetRows& write, const SheetRunOptions& options,
                    std::FILE* out, std::FILE* err)
{
    SheetWorker worker(options.windowWay, options.allChecks, options.delimiter);
    Block block;
    const size_t rows = BlockRows(options);
    int status = kStatusCalculated;
    for (;;) {
        bool more = false;
        std::exception_ptr stop;
        try {
            more = Fill(block, read, rows);
        } catch (...) {
            stop = std::current_exception();
        }
        Compute(block, worker, write);
        status = WorseStatus(status, Emit(block, out, err));
        if (stop) std::rethrow_exception(stop);
        if (!more) return status;
    }
}

// The computing threads and the queue of blocks waiting for them. Destroying
// it drops the blocks not yet started and joins the threads.
class Workers {
public:
    Workers(unsigned jobs, const WriteSheetRows& write, const SheetRunOptions& options)
    {
        for (unsigned i = 0; i < jobs; ++i)
            threads_.emplace_back([this, &write, options] {
                SheetWorker worker(options.windowWay, options.allChecks, options.delimiter);
                while (Block* block = Take()) {
                    Compute(*block, worker, write);
                    {
                        const std::lock_guard lock(mutex_);
                        block->done = true;
                    }
                    done_.notify_all();
                }
            });
    }
    ~Workers()
    {
        {
            const std::lock_guard lock(mutex_);
            queue_.clear();
            finished_ = true;
        }
        ready_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void Give(Block& block)
    {
        {
            const std::lock_guard lock(mutex_);
            block.done = false;
            queue_.push_back(&block);
        }
        ready_.notify_one();
    }

    void WaitFor(const Block& block)
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return block.done; });
    }

private:
    // The next block to compute; nullptr when the threads are to stop.
    Block* Take()
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !queue_.empty() || finished_; });
        if (queue_.empty()) return nullptr;
        Block* block = queue_.front();
        queue_.pop_front();
        return block;
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable done_;
    std::deque<Block*> queue_;
    bool finished_ = false;
    std::vector<std::thread> threads_;
};

int RunOnThreads(unsigned jobs, const ReadSheetRows& read, const WriteSheetRows& write, const SheetRunOptions& options,
                 std::FILE* out, std::FILE* err)
{
    std::vector<std::unique_ptr<Block>> blocks;
    std::vector<Block*> free;
    for (unsigned i = 0; i < 2 * jobs; ++i) free.push_back(blocks.emplace_back(std::make_unique<Block>()).get());
    std::deque<Block*> inFlight;  // in the sheet's order
    const size_t rows = BlockRows(options);
    int status = kStatusCalculated;

    // Declared after the blocks, so its threads stop before the blocks go.
    Workers workers(jobs, write, options);
    auto emitOldest = [&] {
        Block* block = inFlight.front();
        workers.WaitFor(*block);
        inFlight.pop_front();
        status = WorseStatus(status, Emit(*block, out, err));
        free.push_back(block);
    };

    std::exception_ptr stop;
    for (bool more = true; more && !stop;) {
        if (free.empty()) emitOldest();
        Block* block = free.back();
        free.pop_back();
        try {
            more = Fill(*block, read, rows);
        } catch (...) {
            stop = std::current_exception();
        }
        inFlight.push_back(block);
        workers.Give(*block);
    }
    while (!inFlight.empty()) emitOldest();
    if (stop) std::rethrow_exception(stop);
    return status;
}

}  // namespace

int RunSheetRows(const ReadSheetRows& read, const WriteSheetRows& write, const SheetRunOptions& options, std::FILE* out,
                 std::FILE* err)
{
    const unsigned jobs = options.jobs != 0 ? options.jobs : AvailableCores();
    if (jobs <= 1) return RunOnThisThread(read, write, options, out, err);
    return RunOnThreads(jobs, read, write, options, out, err);
}

}  // namespace quorelix::cli
