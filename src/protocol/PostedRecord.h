#pragma once
#include <memory>

// A record the protocol keeps from one message to the next, captured by posted work. Work the
// host runs at once only borrows the record: nothing is copied. Work the host must keep takes a
// copy of the record as it is when the work is kept (PostedWork::Keep moves or copies the
// callable, and with it this capture), since the next message refills the record. Copies of kept
// work share that copy, which nothing changes.
template <typename Record>
class PostedRecord {
public:
    explicit PostedRecord(const Record& kept) : record(&kept) {}
    PostedRecord(const PostedRecord& other)
        : owned(other.owned ? other.owned : std::make_shared<const Record>(*other.record)), record(owned.get()) {}
    PostedRecord(PostedRecord&& other) : PostedRecord(static_cast<const PostedRecord&>(other)) {}
    PostedRecord& operator=(const PostedRecord&) = delete;

    const Record& operator*() const { return *record; }
    const Record* operator->() const { return record; }

private:
    std::shared_ptr<const Record> owned;
    const Record* record;
};
