# Two commands for a fresh Debian machine:
#   make run    install what the program needs, build it, start KESTO on a WAD
#   make test   install that and the test tools, build, run every test
# WAD=path/to/file.wad chooses the WAD for `make run`; without it, doom.wad
# in the current directory, else a copy of Freedoom's freedoom1.wad.
# Once built, `make check LIB=wad` builds and runs one library's tests, and
# `make install` puts kesto on PATH (PREFIX=~/.local by default: ~/.local/bin);
# `make format` formats the C++ files by the tree's .clang-format.

BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

# What building and running the program need, and what only the tests do:
# `make run` installs the first list, `make test` both.
RUN_PACKAGES := cmake g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev freedoom
TEST_PACKAGES := chocolate-doom freedm libgtest-dev libbenchmark-dev xvfb xdotool imagemagick clang \
                 libclang-rt-14-dev strace python3 clang-format zdbsp glbsp dsda-doom
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

FREEDOOM := /usr/share/games/doom/freedoom1.wad
# The program saves into its WAD in place: it gets its own copy of the
# installed Freedoom file, never the file itself.
FREEDOOM_COPY := $(BUILD)/freedoom1.wad
WAD ?= $(if $(wildcard doom.wad),doom.wad,$(FREEDOOM_COPY))

.PHONY: run test test-stages test-count deps test-deps program build test-unit test-asan test-fuzz check install format

run: program $(if $(filter $(FREEDOOM_COPY),$(WAD)),$(FREEDOOM_COPY))
	$(BUILD)/kesto -w "$(WAD)"

# The program, its window module, the manual and the man page under PREFIX:
# kesto in $(PREFIX)/bin, which must be on PATH for scripts and git to find it.
PREFIX ?= $(HOME)/.local
install: program
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# One library's tests, for the inner loop: `make check LIB=wad` builds only
# its test programs and runs the tests labelled with its name.
# Formats every C++ file by the tree's .clang-format; `make test` fails on
# a file that is not.
format:
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

check:
	@test -n "$(LIB)" || { echo "make check LIB=<library>, one of:"; \
	    ctest --test-dir $(BUILD) --print-labels 2>/dev/null | sed -n 's/^  //p'; exit 2; }
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD) -j$(JOBS) --target check_$(LIB)
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j$(JOBS) -L '^$(LIB)$$'

# The stages in their order, the sanitizer run of the whole suite last; the
# closing line of `make test` is then the count of every test they ran, all
# stages together ("1431 passed, 0 failed"), also when a stage failed and
# ended the run.  Each stage keeps its output in TEST_LOGS for the count.
TEST_LOGS := $(BUILD)/test-logs
test:
	@rm -rf $(TEST_LOGS)
	@status=0; $(MAKE) --no-print-directory test-stages || status=$$?; \
	    $(count_tests); exit $$status

# The count alone, of the logs the last `make test` left.
test-count:
	@$(count_tests)

test-stages: test-unit
	$(MAKE) test-fuzz
	$(MAKE) test-asan

# $(call logged,name,command): runs command with its output also written to
# $(TEST_LOGS)/name.log, and ends with the command's status (not tee's).
define logged
mkdir -p $(TEST_LOGS); \
{ $(2) 2>&1; echo $$? >$(TEST_LOGS)/$(1).status; } | tee $(TEST_LOGS)/$(1).log; \
exit $$(cat $(TEST_LOGS)/$(1).status)
endef

# The sum of the stages' summaries: CTest's "97% tests passed, 3 tests
# failed out of 100" and fuzz/run.sh's "fuzzing: 3 passed, 0 failed".
define count_tests
cat $(TEST_LOGS)/*.log 2>/dev/null | awk ' \
    /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$$/ { failed += $$4; passed += $$NF - $$4 } \
    /^fuzzing: [0-9]+ passed, [0-9]+ failed$$/ { passed += $$2; failed += $$4 } \
    END { printf "%d passed, %d failed\n", passed, failed }'
endef

test-unit: build
	@$(call logged,unit,ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j$(JOBS))

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
# The X11 checks load the system's graphics drivers, whose leaks at exit are
# not ours (and whose frames cannot be unwound to suppress them): they run
# with leak detection off.  The SDL window tests use SDL's offscreen driver,
# which loads none, and are checked for leaks like the rest.
ASAN_BUILD ?= build-asan
SYSTEM_LEAKS := ^x11_
ASAN_CHECKS := detect_stack_use_after_return=1:check_initialization_order=1
# (ASAN_OPTIONS last: the X11 run adds to it.)
SANITIZER_ENV := UBSAN_OPTIONS=print_stacktrace=1 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan-suppressions.txt \
                 ASAN_OPTIONS=$(ASAN_CHECKS)
test-asan: test-deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTO_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	@$(call logged,asan-x11,$(SANITIZER_ENV):detect_leaks=0 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS) -R '$(SYSTEM_LEAKS)')
	@$(call logged,asan,$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS) -E '$(SYSTEM_LEAKS)')

# A short libFuzzer run of every fuzz target (FUZZ_SECONDS each), after the
# committed regression inputs; see fuzz/run.sh and README.md.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
test-fuzz: test-deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DKESTO_FUZZ=ON -DKESTO_WITH_SDL=OFF
	@$(call logged,fuzz,fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS))

# The program alone, for `make run`: without GoogleTest the tests are not
# configured at all.
program: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD) -j$(JOBS) --target kesto

build: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD) -j$(JOBS)

$(FREEDOOM_COPY): | deps
	mkdir -p $(BUILD)
	cp $(FREEDOOM) $@
	chmod u+w $@

# Installs only the packages of the list that are missing; the package
# lists are updated once, and only then.
define install_missing
	@missing=; \
	for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update && \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi
endef

deps:
	$(call install_missing,$(RUN_PACKAGES))

test-deps:
	$(call install_missing,$(RUN_PACKAGES) $(TEST_PACKAGES))
