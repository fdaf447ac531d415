"""The teacher's web pages in a real browser: a small class is laid out
(register, key index, history; two students named like markup), `tiklari
--luokka --html` and `--edistyminen NAME --html` write the pages, and
Debian's chromium, headless and driven by selenium through chromium-driver,
opens them from the disk and reads the rendered DOM: one row per student,
the order after clicking a heading, the chart points against the history's
figures, each measured key's colour against its band in the colour key, the
markup-like names shown as text with no script run, nothing fetched, and one
A4 page per student in print. A full-page screenshot of each page is saved
under e2e-output/teacher_page/ beside the binary.

Skips (exit 77) with a message where chromium, chromedriver or selenium is
missing (tools/install-deps.sh installs them)."""

import base64
import os
import shutil
import struct
import subprocess
import sys
import tempfile

SKIP = 77
DEBIAN_PYTHON = "/usr/bin/python3"

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
except ImportError:
    # Selenium is Debian's package: the pyenv python on PATH lacks it.
    if os.path.exists(DEBIAN_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON, *sys.argv])
    print("SKIP: python3-selenium is not installed (tools/install-deps.sh installs it)")
    sys.exit(SKIP)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import TestFailure, run_test  # noqa: E402

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

SCRIPT_NAME = "<script>alert(1)</script>"
IMG_NAME = '"><img src=x onerror=alert(2)>'

# Each student: name, register lines 2-5 (tunniste, kirjaimet, kurssilla,
# rivilla), and key figures code -> (n, e, p).
CLASS = [
    ("Öhman Pekka", [" 0", "fjdk", " 12", " 0"], {"k": (60, 12, 100)}),
    ("Aalto Aino", ["-1", "fjdksla", " 37", " 0"], {
        "f": (400, 1, 1000),  # index 0.5: excellent
        "j": (60, 7, 100),    # 7.6: satisfactory
        "k": (60, 12, 100),   # 13.0: hard
        "d": (60, 12, 60),    # 21.7: problems
        "s": (19, 5, 19),     # too few presses
    }),
    (SCRIPT_NAME, [" 0", "", " 2", " 0"], {}),
    (IMG_NAME, [" 0", "", " 3", " 0"], {}),
    ("Virtanen Eero", [" 0", "", " 1", " 0"], {}),
]
BANDS = {"f": ("erinomainen", "0.5"), "j": ("tyydyttava", "7.6"), "k": ("vaikea", "13.0"),
         "d": ("ongelmia", "21.7")}

# (time, student, kind, speed, efficiency)
TESTS = [
    ("2026-11-02T09:00:00", "Öhman Pekka", 150, 80),
    ("2026-11-09T09:00:00", "Aalto Aino", 250, 95),
    ("2026-11-16T09:00:00", "Öhman Pekka", 190, 88),
    ("2026-11-23T09:00:00", "Aalto Aino", 200, 97),
    ("2026-12-07T09:00:00", "Öhman Pekka", 210, 91),
    ("2026-12-14T09:00:00", "Aalto Aino", 230, 96),
    ("2026-12-15T09:00:00", SCRIPT_NAME, 120, 70),
]
# Best speeds: Aino 250, Pekka 210, the script name 120, the others none.
BEST_ASCENDING = [SCRIPT_NAME, "Öhman Pekka", "Aalto Aino", IMG_NAME, "Virtanen Eero"]
BEST_DESCENDING = ["Aalto Aino", "Öhman Pekka", SCRIPT_NAME, IMG_NAME, "Virtanen Eero"]

HOOK = """window.__alerts = []; window.__errors = [];
window.alert = function (m) { window.__alerts.push(String(m)); };
window.addEventListener('error', function (e) { window.__errors.push(String(e.message || e.target)); }, true);"""


def csv_field(text):
    if text[:1] in "=+-@\t\r" or any(c in text for c in ';"\r\n'):
        return '"' + ("'" if text[:1] in "=+-@\t\r" else "") + text.replace('"', '""') + '"'
    return text


def lay_out(folder):
    with open(os.path.join(folder, "kirvo.CFG"), "wb") as f:
        f.write(b"VERSIO=200\r\nDATAPOLKU=NONE\r\n")
    register, index = b"", b""
    for name, lines, keys in CLASS:
        record = [name, *lines, "1-", "EI TIETOA", "EI TIETOA"]
        register += "".join(line + "\r\n" for line in record).encode("cp437")
        block = [0] * 279
        block[3 * (95 - 32) - 1] = -301  # the format mark in p of "_"
        for key, (n, e, p) in keys.items():
            j = ord(key) - 32
            block[3 * j - 3:3 * j] = [n, e, p]
        index += struct.pack("<279h", *block)
    with open(os.path.join(folder, "users.ORV"), "wb") as f:
        f.write(register)
    with open(os.path.join(folder, "KeyIndex.ORV"), "wb") as f:
        f.write(index)
    lines = ["aika;oppilas;laji;nimi;kesto_s;merkit;nopeus;tehokkuus;virheet;pisteet;taso;vaikeat"]
    for time, student, speed, efficiency in TESTS:
        lines.append(";".join([time, csv_field(student), "koe", "ARKI1.EXM", "120", str(speed * 2), str(speed),
                               str(efficiency), "3", "", "", ""]))
    with open(os.path.join(folder, "tulokset.csv"), "w", encoding="utf-8", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))


def tiklari(binary, folder, *args):
    result = subprocess.run([binary, *args], cwd=folder, capture_output=True, text=True, timeout=20)
    if result.returncode != 0:
        raise TestFailure("tiklari %s: status %d, %s" % (" ".join(args), result.returncode, result.stderr))


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                 "--window-size=1200,900"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": HOOK})
    return driver


def open_page(driver, path):
    driver.get("file://" + path)
    if driver.execute_script("return document.readyState") != "complete":
        raise TestFailure("the page did not load: " + path)


def screenshot(driver, path):
    size = driver.execute_cdp_cmd("Page.getLayoutMetrics", {})["cssContentSize"]
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": True, "clip": {
        "x": 0, "y": 0, "width": size["width"], "height": size["height"], "scale": 1}})
    with open(path, "wb") as f:
        f.write(base64.b64decode(shot["data"]))
    print("screenshot: " + path)


def names_in_table(driver):
    return [row.find_element(By.CSS_SELECTOR, "td a").text
            for row in driver.find_elements(By.CSS_SELECTOR, "#luokka tbody tr")]


def check_quiet(driver):
    said = driver.execute_script("return [window.__alerts, window.__errors]")
    if said != [[], []]:
        raise TestFailure("the page ran something: alerts %r, errors %r" % tuple(said))
    if driver.find_elements(By.TAG_NAME, "img"):
        raise TestFailure("a name became an <img> element")
    if len(driver.find_elements(By.TAG_NAME, "script")) != 1:
        raise TestFailure("a name became a <script> element")
    fetched = driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
    if fetched:
        raise TestFailure("the page fetched %r" % fetched)


def check_table(driver):
    names = names_in_table(driver)
    if sorted(names) != sorted(name for name, _, _ in CLASS):
        raise TestFailure("the table's rows are not one per student: %r" % names)
    heading = driver.find_element(By.XPATH, "//table[@id='luokka']//th[.//text()='Paras koe']//button")
    heading.click()
    if names_in_table(driver) != BEST_ASCENDING:
        raise TestFailure("after one click on Paras koe: %r" % names_in_table(driver))
    heading.click()
    if names_in_table(driver) != BEST_DESCENDING:
        raise TestFailure("after two clicks on Paras koe: %r" % names_in_table(driver))


def section_of(driver, name):
    for section in driver.find_elements(By.CSS_SELECTOR, "section.oppilas"):
        if section.find_element(By.TAG_NAME, "h2").text == name:
            return section
    raise TestFailure("no section shows the name %r as text" % name)


def check_charts(section, student):
    tests = [t for t in TESTS if t[1] == student]
    for chart, column in (("nopeus", 2), ("tehokkuus", 3)):
        points = section.find_elements(By.CSS_SELECTOR, "svg.kaavio.%s circle.piste" % chart)
        drawn = [(p.get_attribute("data-aika"), int(p.get_attribute("data-arvo"))) for p in points]
        if drawn != [(t[0], t[column]) for t in tests]:
            raise TestFailure("%s's %s chart: %r" % (student, chart, drawn))
        # Higher figures are drawn higher, in proportion from the zero line.
        top = int(section.find_element(By.CSS_SELECTOR, "svg.kaavio.%s" % chart).get_attribute("data-top"))
        heights = [float(p.get_attribute("cy")) for p in points]
        zero, full = 14 + 162, 14  # the plot's top and height in the chart's own units
        for (_, value), cy in zip(drawn, heights):
            if abs(cy - (zero - value / top * (zero - full))) > 0.11:
                raise TestFailure("%s: the point of %d is at %.1f" % (chart, value, cy))


def check_heat_map(driver, section):
    swatch = {}
    for item in section.find_elements(By.CSS_SELECTOR, "ul.selite li"):
        rect = item.find_element(By.TAG_NAME, "rect")
        swatch[item.get_attribute("data-vyohyke")] = driver.execute_script(
            "return getComputedStyle(arguments[0]).fill", rect)
    for key, (band, figure) in BANDS.items():
        cap = section.find_element(By.CSS_SELECTOR, "g.nappain[data-nappain='%s']" % key)
        fill = driver.execute_script("return getComputedStyle(arguments[0]).fill",
                                     cap.find_element(By.TAG_NAME, "rect"))
        title = cap.find_element(By.TAG_NAME, "title").get_attribute("textContent")
        if cap.get_attribute("data-vyohyke") != band or fill != swatch[band]:
            raise TestFailure("key %s: band %s, fill %s; the key says %s %s" % (
                key, cap.get_attribute("data-vyohyke"), fill, band, swatch.get(band)))
        if figure not in title:
            raise TestFailure("key %s's title %r lacks its index %s" % (key, title, figure))
    few = section.find_element(By.CSS_SELECTOR, "g.nappain[data-nappain='s']")
    if few.get_attribute("data-vyohyke") != "vahan-tietoa" or "ei tarpeeksi tietoa" not in \
            few.find_element(By.TAG_NAME, "title").get_attribute("textContent"):
        raise TestFailure("the key of 19 presses is not drawn as too little data")


def print_pages(driver):
    pdf = base64.b64decode(driver.execute_cdp_cmd("Page.printToPDF", {
        "paperWidth": 8.27, "paperHeight": 11.69, "preferCSSPageSize": True})["data"])
    return pdf.count(b"/Type /Page") - pdf.count(b"/Type /Pages")


def main(binary, data):
    for program in (CHROMIUM, CHROMEDRIVER):
        if not os.path.exists(program):
            print("SKIP: %s is missing (tools/install-deps.sh installs chromium and chromium-driver)" % program)
            sys.exit(SKIP)
    out = os.path.join(os.path.dirname(binary), "e2e-output", "teacher_page")
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="tiklari-page-")
    try:
        lay_out(work)
        class_page, student_page = os.path.join(out, "luokka.html"), os.path.join(out, "oppilas.html")
        tiklari(binary, work, "--luokka", "--html", class_page)
        tiklari(binary, work, "--edistyminen", "aalto aino", "--html", student_page)
        driver = browser(os.path.join(work, "profile"))
        try:
            open_page(driver, class_page)
            check_quiet(driver)
            screenshot(driver, os.path.join(out, "luokka.png"))
            for name in (SCRIPT_NAME, IMG_NAME):
                section_of(driver, name)
            aino = section_of(driver, "Aalto Aino")
            check_charts(aino, "Aalto Aino")
            check_charts(section_of(driver, "Öhman Pekka"), "Öhman Pekka")
            check_heat_map(driver, aino)
            check_table(driver)
            check_quiet(driver)
            pages = print_pages(driver)
            if pages != 1 + len(CLASS):
                raise TestFailure("printed, the class page takes %d A4 pages, not %d" % (pages, 1 + len(CLASS)))

            open_page(driver, student_page)
            check_quiet(driver)
            screenshot(driver, os.path.join(out, "oppilas.png"))
            aino = section_of(driver, "Aalto Aino")
            check_charts(aino, "Aalto Aino")
            check_heat_map(driver, aino)
            if print_pages(driver) != 1:
                raise TestFailure("one student's page does not print on one A4 page")
        finally:
            driver.quit()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    run_test(main)
