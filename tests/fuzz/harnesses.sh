# The fuzz harnesses and how each is run, sourced by run.sh and campaign.sh. One line each:
#   <harness> <kind> <max input length> <memory limit in MB> <seeds>
# kind "file" marks the readers of files and of what a server sends; seeds "corpus" is the committed folder of the
# harness, "made" the small valid files that fuzz_make_seeds writes at each run. Typed text
# gets short inputs; files room for a header and some data; a picture may take up to the
# readers' pixel cap, within 256 MB, so that a reader that allocates what a header declares
# before checking it fails the run.
fuzz_harnesses() {
  cat <<'TABLE'
fuzz_text_to_real  text 256  512  corpus
fuzz_tokenizer     text 256  512  corpus
fuzz_text_filter   text 256  512  corpus
fuzz_version       text 256  512  corpus
fuzz_command_line  text 4096 512  corpus
fuzz_msg_text      text 4096 512  corpus
fuzz_file_lines    file 4096 512  corpus
fuzz_csv           file 4096 512  corpus
fuzz_settings_file file 4096 512  corpus
fuzz_handover      file 4096 512  corpus
fuzz_language_file file 4096 512  corpus
fuzz_scene_file    file 4096 512  corpus
fuzz_pdf_scene     file 4096 512  corpus
fuzz_http_answer   file 4096 512  corpus
fuzz_bmp           file 4096 256  made
fuzz_ppm           file 4096 256  made
fuzz_tga           file 4096 256  made
fuzz_jpeg          file 4096 256  made
fuzz_png           file 4096 256  made
fuzz_gif           file 4096 256  made
fuzz_wave          file 4096 256  made
TABLE
}

# Short inputs, a small quarantine and no allocation stacks keep each run fast and its memory
# small (run a kept input directly to see the full stacks); every finding of the sanitizers
# stops the run.
export ASAN_OPTIONS="quarantine_size_mb=16:malloc_context_size=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# fuzz_seed_folder <fuzz folder> <seeds> <harness> <made seeds folder>
fuzz_seed_folder() {
  if [ "$2" = made ]; then echo "$4/$3"; else echo "$1/corpus/$3"; fi
}
