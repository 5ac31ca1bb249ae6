// JPEG through libjpeg-turbo, decoded straight into the bitmap's rows.
#include "uPictureBytes.h"
#include "uPictureCodecs.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// Progressive files can hold any number of scans, each a pass over the whole picture.
constexpr int MaxScans = 500;
// 512L << 20 is 536,870,912 bytes, which still fits where long has 32 bits.
constexpr long MaxLibraryMemory = 512L << 20;

// Manager must stay the first member: the library knows only a pointer to it, and the callbacks
// cast that pointer back to the whole TJpegError.
struct TJpegError {
    jpeg_error_mgr Manager{};
    // Filled by setjmp in Decode or Encode and usable only until that function returns.
    std::jmp_buf Jump{};
    // Stays empty unless a callback wrote a message; ReadJpegBytes tells the causes of failure
    // apart by this.
    char Text[JMSG_LENGTH_MAX] = {};
};

// The library requires that this handler does not return. The message is formatted first, then the
// jump makes setjmp in Decode or Encode return 1, and that function answers false.
[[noreturn]] void ErrorExit(j_common_ptr Info)
{
    auto* Error = reinterpret_cast<TJpegError*>(Info->err);
    Info->err->format_message(Info, Error->Text);
    std::longjmp(Error->Jump, 1);
}

// Warnings about damaged data are not printed; the picture is read as far as it goes.
void OutputMessage(j_common_ptr) {}

// Called by the library as it works through the file. Scans count from 1, so the 501st ends the
// decoding the way ErrorExit does, with its own text.
void LimitScans(j_common_ptr Info)
{
    auto* D = reinterpret_cast<j_decompress_ptr>(Info);
    if (D->input_scan_number > MaxScans) {
        auto* Error = reinterpret_cast<TJpegError*>(Info->err);
        std::snprintf(Error->Text, sizeof Error->Text, "JPEG file has too many scans.");
        std::longjmp(Error->Jump, 1);
    }
}

// The library leaves the fourth byte of JCS_EXT_BGRX undefined, while the bitmap wants 0 there:
// 0xFF112233 becomes 0x00112233.
void ClearFourthBytes(PPixel Row, int Width)
{
    for (int X = 0; X < Width; ++X)
        Row[X] &= 0x00FFFFFF;
}

// Kept free of objects with destructors: the library's errors leave it by longjmp.
bool Decode(jpeg_decompress_struct& D, TJpegError& Error, QByteArrayView Bytes, TDBitmap& Bitmap,
            bool& TooLarge)
{
    // Must precede the first library call, since even creating the decompressor can end in
    // ErrorExit.
    if (setjmp(Error.Jump))
        return false;
    // This clears the whole struct except err and client_data, so the memory limit and the
    // progress monitor can only be set after it.
    jpeg_create_decompress(&D);
    D.mem->max_memory_to_use = MaxLibraryMemory;
    jpeg_progress_mgr Progress{};
    Progress.progress_monitor = LimitScans;
    D.progress = &Progress;
    // The library reads from Bytes in place, so the data must outlive the decoding.
    jpeg_mem_src(&D, reinterpret_cast<const unsigned char*>(Bytes.data()), (unsigned long)Bytes.size());
    jpeg_read_header(&D, TRUE);
    // Has to stand between the header, which sets a default here, and the start of decompression,
    // which fixes the output format.
    D.out_color_space = JCS_EXT_BGRX;
    // Multiplied in 64 bits: 65,500 x 65,500 is 4,290,250,000, too much for 32-bit int.
    const std::int64_t Pixels = std::int64_t(D.image_width) * D.image_height;
    // The cap is tested before SetSize, so a refused picture allocates no rows. A failed SetSize
    // also counts as too large.
    if (Pixels < 1 || Pixels > PictureMaxPixels() || !Bitmap.SetSize(int(D.image_width), int(D.image_height))) {
        TooLarge = Pixels >= 1;
        return false;
    }
    jpeg_start_decompress(&D);
    // jpeg_read_scanlines advances output_scanline, which ends the loop.
    while (D.output_scanline < D.output_height) {
        const PPixel Row = Bitmap.GetPixelAddr(0, int(D.output_scanline));
        JSAMPROW Rows[1] = {reinterpret_cast<JSAMPROW>(Row)};
        jpeg_read_scanlines(&D, Rows, 1);
        ClearFourthBytes(Row, Bitmap.Width());
    }
    jpeg_finish_decompress(&D);
    return true;
}

} // namespace

bool ReadJpegBytes(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error)
{
    Bitmap.FreeImage();
    // Zeroed so that jpeg_destroy_decompress finds a null memory manager if creation failed early.
    jpeg_decompress_struct D{};
    TJpegError JpegError;
    D.err = jpeg_std_error(&JpegError.Manager);
    // Set after jpeg_std_error, which fills in defaults; the default error_exit ends the process.
    JpegError.Manager.error_exit = ErrorExit;
    JpegError.Manager.output_message = OutputMessage;
    bool TooLarge = false;
    const bool Done = Decode(D, JpegError, Bytes, Bitmap, TooLarge);
    jpeg_destroy_decompress(&D);
    if (Done)
        return true;
    // Drops rows decoded before the failure.
    Bitmap.FreeImage();
    Error = TooLarge ? PictureTooLargeText()
          : JpegError.Text[0] ? QString::fromLocal8Bit(JpegError.Text)
                              : PictureEmptyText();
    return false;
}

namespace {

bool Encode(jpeg_compress_struct& C, TJpegError& Error, const TDBitmap& Bitmap, int Quality,
            unsigned char*& Out, unsigned long& OutSize)
{
    if (setjmp(Error.Jump))
        return false;
    jpeg_create_compress(&C);
    jpeg_mem_dest(&C, &Out, &OutSize);
    C.image_width = JDIMENSION(Bitmap.Width());
    C.image_height = JDIMENSION(Bitmap.Height());
    C.input_components = 4;
    // Naming the bitmap's own byte order lets its rows go to the library unconverted; the fourth
    // byte is ignored.
    C.in_color_space = Bitmap.ChangeRB ? JCS_EXT_RGBX : JCS_EXT_BGRX;
    // Chooses the file's colour space from in_color_space, so it must follow that line, and it
    // resets the quality, so it must precede jpeg_set_quality.
    jpeg_set_defaults(&C);
    // A Quality of 0 becomes 1 and 250 becomes 100.
    jpeg_set_quality(&C, std::clamp(Quality, 1, 100), TRUE);
    jpeg_start_compress(&C, TRUE);
    while (C.next_scanline < C.image_height) {
        JSAMPROW Rows[1] = {reinterpret_cast<JSAMPROW>(Bitmap.GetPixelAddr(0, int(C.next_scanline)))};
        jpeg_write_scanlines(&C, Rows, 1);
    }
    // Writes the end of the file and stores the final buffer and its length in Out and OutSize.
    jpeg_finish_compress(&C);
    return true;
}

} // namespace

bool WriteJpegBytes(const TDBitmap& Bitmap, int Quality, QByteArray& Bytes, QString& Error)
{
    Bytes.clear();
    if (Bitmap.Empty()) {
        Error = PictureEmptyText();
        return false;
    }
    jpeg_compress_struct C{};
    TJpegError JpegError;
    C.err = jpeg_std_error(&JpegError.Manager);
    JpegError.Manager.error_exit = ErrorExit;
    JpegError.Manager.output_message = OutputMessage;
    unsigned char* Out = nullptr;
    unsigned long OutSize = 0;
    const bool Done = Encode(C, JpegError, Bitmap, Quality, Out, OutSize);
    jpeg_destroy_compress(&C);
    // QByteArray copies the data, so the buffer can be freed below.
    if (Done)
        Bytes = QByteArray(reinterpret_cast<const char*>(Out), qsizetype(OutSize));
    else
        Error = QString::fromLocal8Bit(JpegError.Text);
    // jpeg_mem_dest allocates with malloc, hence free and not delete.
    std::free(Out);
    return Done;
}
