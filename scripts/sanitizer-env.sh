# Sourced by the scripts that run the sanitizer build's tests: halt and abort on the first
# report. Leak checking stays on: Qt's plugins and the offscreen platform leave no leak reports
# in these tests, so nothing needs to be suppressed.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
