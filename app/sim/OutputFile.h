// The simulator's output file (or standard output), written through a stream that keeps the
// first write error, so that lost output is never reported as success.
#pragma once
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

class OutputFile {
  public:
    // "-" is standard output. False when the file cannot be opened: error() says why.
    bool open(const std::string& path);
    ~OutputFile();

    std::ostream& stream() { return mStream; }
    // Flushes and closes; false when anything written was lost: error() says why.
    bool close();
    const std::string& error() const { return mError; }
    // The path, or "standard output".
    const std::string& name() const { return mName; }

  private:
    class Buffer : public std::streambuf {
      public:
        explicit Buffer(OutputFile& owner);
        bool flushOut();

      protected:
        int_type overflow(int_type c) override;
        int sync() override;

      private:
        OutputFile& mOwner;
        std::vector<char> mBytes;
    };

    std::FILE* mFile = nullptr;
    bool mOwnsFile = false;
    std::string mName;
    std::string mError;
    Buffer mBuffer{*this};
    std::ostream mStream{&mBuffer};
};
