// A memory table's saved stream, loaded into a store.

#include "FuzzSupport.h"

#include "Db/MemTableStream.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Held in a named array because QBuffer works on a pointer to it, which must outlive the
    // buffer.
    QByteArray bytes = FuzzBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FuzzRun([&] {
        // Whatever the reader accepts is written out again, so the writer also sees every store
        // the reader can produce.
        const std::shared_ptr<RecordStore> store = ReadRecordStore(buffer);
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        WriteRecordStore(written, *store);
    });
    return 0;
}
