// The charts of the capacity pages: the plotting and loader calls that the pages make, drawn with the charts
// library that the program's pages load before this file (jqpljs). It offers only what the pages call:
// $.jqplot(id, [points], options) for a load line, with its data-click event, and $(element).percentageLoader()
// for a load ring.
(function ($) {
  'use strict';

  // A point's date as the pages write it: MM/DD/YYYY, YYYY-MM-DD or DD.MM.YYYY.
  function dayOf(text) {
    var s = String(text), p;
    if (s.indexOf('/') >= 0) { p = s.split('/'); return new Date(+p[2], +p[0] - 1, +p[1]).getTime(); }
    if (s.indexOf('.') >= 0) { p = s.split('.'); return new Date(+p[2], +p[1] - 1, +p[0]).getTime(); }
    p = s.split('-');
    return new Date(+p[0], +p[1] - 1, +p[2]).getTime();
  }

  function textOf(html) { return $('<div>').html(html).text(); }

  function Plot(id, data, options) {
    this.element = document.getElementById(id);
    this.data = data;
    this.options = options || {};
    this.series = $.map(data, function () { return {show: true}; });
    this.chart = echarts.init(this.element, null, {renderer: 'canvas'});
    var plot = this;
    this.chart.on('click', function (event) {
      var point = plot.data[event.seriesIndex][event.dataIndex];
      $(plot.element).trigger('jqplotDataClick', [event.seriesIndex, event.dataIndex, point]);
    });
    this.replot();
  }

  Plot.prototype.replot = function () {
    var plot = this, options = this.options, axis = (options.axes || {}).xaxis || {};
    var colours = options.seriesColors || [];
    var editor = ((options.highlighter || {}).tooltipContentEditor);
    this.chart.setOption({
      animation: false,
      grid: {left: 36, right: 36, top: 24, bottom: 24, containLabel: true},
      tooltip: {
        trigger: 'item',
        formatter: function (p) {
          return editor ? editor('', p.seriesIndex, p.dataIndex, plot) : textOf(plot.data[p.seriesIndex][p.dataIndex][0]);
        }
      },
      xAxis: {
        type: 'time',
        min: axis.min ? dayOf(axis.min) : undefined,
        max: axis.max ? dayOf(axis.max) : undefined,
        axisLabel: {fontSize: 9, color: '#497190', formatter: '{dd}.{MM}.{yyyy}'},
        splitLine: {show: false}
      },
      yAxis: {type: 'value', axisLabel: {show: false}, splitLine: {show: false}},
      series: $.map(this.data, function (points, index) {
        if (!plot.series[index].show) return null;
        return {
          type: 'line',
          smooth: true,
          color: colours[index % (colours.length || 1)] || '#498b21',
          symbolSize: 7,
          // The last element of a point is its label, written as the page's own markup.
          label: {show: true, position: 'top', fontSize: 10,
                  formatter: function (p) { var point = points[p.dataIndex]; return textOf(point[point.length - 1]); }},
          data: $.map(points, function (point) { return [[dayOf(point[0]), Number(point[1])]]; })
        };
      })
    }, true);
  };

  $.jqplot = function (id, data, options) { return new Plot(id, data, options); };
  $.jqplot.CanvasAxisTickRenderer = function () {};
  $.jqplot.DateAxisRenderer = function () {};

  // A ring that fills to the share given, up to a whole, with the share in its middle; red beyond a whole.
  $.fn.percentageLoader = function (options) {
    var settings = $.extend({width: 110, height: 110, progress: 0, value: ''}, options);
    var size = Math.min(settings.width, settings.height), radius = size / 2 - 8, round = 2 * Math.PI * radius;
    var svg = $('<svg xmlns="http://www.w3.org/2000/svg" width="' + size + '" height="' + size + '">' +
                '<circle cx="' + size / 2 + '" cy="' + size / 2 + '" r="' + radius +
                '" fill="none" stroke="#e8f1f8" stroke-width="10"/>' +
                '<circle class="share" cx="' + size / 2 + '" cy="' + size / 2 + '" r="' + radius +
                '" fill="none" stroke-width="10" stroke-linecap="round" transform="rotate(-90 ' + size / 2 + ' ' +
                size / 2 + ')" stroke-dasharray="0 ' + round + '"/>' +
                '<text x="50%" y="50%" dominant-baseline="middle" text-anchor="middle" font-size="16" ' +
                'fill="#497190">%0</text></svg>');
    this.empty().append(svg);
    var share = svg.find('.share'), label = svg.find('text');
    var loader = {
      setProgress: function (progress) {
        var value = Math.max(0, Number(progress) || 0);
        share.attr('stroke', value > 1 + 1e-10 ? '#fc0001' : '#498b21');
        share.attr('stroke-dasharray', Math.min(value, 1) * round + ' ' + round);
        label.text('%' + Math.round(value * 100));
      },
      setValue: function (text) { if (text) label.text(text); }
    };
    loader.setProgress(settings.progress);
    return loader;
  };
})(jQuery);
