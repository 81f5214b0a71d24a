"""Fixtures of the end-to-end bench; the API is in harness.py.

- ``wine_session`` (session): the display, the Wine prefix and the built programs.
  Fails every test (never skips) when a tool or a build output is missing.
- ``bench`` (each test): a fresh harness.Bench on the test's own temporary folder;
  stops whatever the test started. When a test fails, a screenshot of that moment
  is kept as failure.png in that folder and its path is printed.
"""

import pytest

from harness import Bench, WineSession


@pytest.fixture(scope="session")
def wine_session():
    session = WineSession()
    missing = session.check()
    if missing:
        pytest.fail("the end-to-end bench needs: " + ", ".join(missing) +
                    " (bash scripts/test.sh e2e installs and builds them)", pytrace=False)
    session.start()
    yield session
    session.stop()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    if report.when == "call":
        item.zumira_failed = report.failed


@pytest.fixture
def bench(wine_session, tmp_path, request):
    bench = Bench(wine_session, tmp_path)
    yield bench
    if getattr(request.node, "zumira_failed", False):
        try:
            shot = bench.screenshot("failure.png")
            print(f"screen at failure: {shot.path}")
        except Exception as error:  # a missing screenshot must not hide the failure
            print(f"no screenshot: {error}")
    bench.close()
