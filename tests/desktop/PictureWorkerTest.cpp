// The picture worker without a thread of its own (as in a browser build without threads):
// nothing is painted when asked, the newest first a few at a time when the frame lets it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/PictureWorker.h"

namespace {

using eng::sdl::PictureWorker;

PictureWorker::Job job(const std::string& key) {
    return {key, "panel", 320, 200};
}

std::vector<std::string> keysTaken(PictureWorker& worker) {
    std::vector<std::string> keys;
    for (const PictureWorker::Painted& p : worker.takePainted()) {
        keys.push_back(p.job.key);
        EXPECT_EQ(p.pixels.w, 320) << p.job.key;
        EXPECT_EQ(p.pixels.argb.size(), std::size_t(320) * 200) << p.job.key;
    }
    return keys;
}

TEST(PictureWorker, WithoutAThreadThePicturesAskedForArePaintedNewestFirstWithinTheBudget) {
    PictureWorker worker(false);
    for (const char* key : {"a", "b", "c"}) worker.request(job(key));
    worker.request(job("a"));  // asked again: still painted once
    EXPECT_TRUE(keysTaken(worker).empty()) << "painted as it was asked for";
    EXPECT_TRUE(worker.pending());

    worker.paintHere(0);  // no time left: one picture all the same
    EXPECT_EQ(keysTaken(worker), std::vector<std::string>{"c"});

    worker.paintHere(1e9);
    EXPECT_EQ(keysTaken(worker), (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(worker.pending());
}

TEST(PictureWorker, WithoutAThreadWaitingPaintsEverythingAskedForAndUnaskedPicturesAreDropped) {
    PictureWorker worker(false);
    worker.request(job("kept"));
    worker.request(job("dropped"));
    worker.dropUnasked();  // both asked since the frame began
    worker.request(job("kept"));
    worker.dropUnasked();  // "dropped" was not asked for again
    worker.waitUntilDone();
    EXPECT_EQ(keysTaken(worker), std::vector<std::string>{"kept"});
    EXPECT_FALSE(worker.pending());
}

}  // namespace
