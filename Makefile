# The two set-up commands: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
# CI builds with WERROR=ON: any compiler warning fails the build. Unset, a build keeps what it had.
WERROR ?=
WERROR_FLAG = $(if $(WERROR),-DQUADRACE_WERROR=$(WERROR))

WEB_PORT ?= 8080

.PHONY: deps test-deps configure build run test bench asan install uninstall package package-check fuzz soak clean \
        web web-serve web-test format
# Each step needs the one before it, in the order given.
.NOTPARALLEL:

# What building and running need; the tests and CI checks add their own tools.
deps:
	@scripts/install-deps.sh scripts/packages.txt

test-deps:
	@scripts/install-deps.sh scripts/packages.txt scripts/packages-test.txt

configure: deps
	@cmake --preset default $(WERROR_FLAG) >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

# The game alone, so a first `make run` does not wait for the tests to compile.
run: configure
	@cmake --build --preset default -j $(JOBS) --target quadrace
	./build/quadrace $(ARGS)

test: test-deps build
	ctest --preset default -j $(JOBS)

bench: test-deps build
	cmake --build --preset default -j $(JOBS) --target benchmarks
	scripts/run-benchmarks.sh

asan: test-deps
	cmake --preset asan $(WERROR_FLAG) >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Install the game under PREFIX (default /usr/local): `make install PREFIX=$HOME/.local`, and
# remove it again with `make uninstall PREFIX=$HOME/.local`.
PREFIX ?= /usr/local
install: build
	cmake --install build --prefix $(PREFIX) --strip

uninstall: build
	scripts/uninstall.sh build $(PREFIX)

# A Debian package of the game in build/ (quadrace_VERSION_amd64.deb).
package: build
	cd build && cpack

# The package as Debian judges it: lintian, and the desktop entry's and metainfo's own validators.
package-check: test-deps package
	scripts/check-package.sh build/quadrace_*.deb

# libFuzzer harnesses (clang, sanitizers), FUZZ_SECONDS each; scripts/run-fuzz.sh runs them longer.
FUZZ_SECONDS ?= 30
fuzz: test-deps
	cmake --preset fuzz $(WERROR_FLAG) >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	scripts/run-fuzz.sh $(FUZZ_SECONDS)

# 1,000 SIGKILLs of a process writing settings, and 1,000 races in one process.
soak: build
	cmake --build --preset default -j $(JOBS) --target soaks
	scripts/run-soak.sh

# The game as a web page in build-web/page; the desktop build draws its icons.
web: configure
	@cmake --build --preset default -j $(JOBS) --target quadrace
	@JOBS=$(JOBS) scripts/web/build.sh

# Compressed files as the browser accepts them; HTTPS=1 over TLS on every address of this machine,
# with a certificate made for it in ~/.config/quadrace/web-cert, for a phone on the same network.
web-serve: web
	python3 scripts/web/serve.py --dir build-web/page --port $(WEB_PORT) $(if $(filter 1,$(HTTPS)),--https)

# The page played in headless Chromium: a scenario script with a reload, touch, and tilt.
web-test: web
	PAGE_DIR=build-web/page node --experimental-websocket scripts/web/web-test.mjs

# Lays out the C++ sources by .clang-format; the test suite checks that they are.
format:
	scripts/format.sh

clean:
	rm -rf build build-asan build-fuzz build-web
